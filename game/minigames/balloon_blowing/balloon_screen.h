// game/minigames/balloon_blowing/balloon_screen.h — the balloon game's overlay: the number of
// the balloon being blown out of the play's count ("Balloon 2/5"), the blowing controls (pump and tie button), the popping phase's
// instruction and the tutorial hand.
#pragma once
#include "engine/ui/graphic.h"
#include "game/minigames/minigame_screen.h"

namespace game {

class BalloonBlowMiniGameScreen : public TutorialHandScreen {
public:
    engine::Image* timerImage = nullptr;            // scene data; this game has no clock
    engine::Text* balloonText = nullptr;            // scene data
    engine::Text* balloonTotalText = nullptr;       // scene data: "/n" after it, the balloons of this play
    engine::GameObject* balloonBlowGo = nullptr;    // scene data: the pump and the tie button
    engine::GameObject* popHintGo = nullptr;        // scene data: "Pop the balloons!"

    using TutorialHandScreen::InitScreen;
    void InitScreen() override {
        TutorialHandScreen::InitScreen();
        if (balloonBlowGo) balloonBlowGo->SetActive(true);
        ShowPopHint(false);
    }
    void ShowPopHint(bool shown) {
        if (popHintGo) popHintGo->SetActive(shown);
    }
};

} // namespace game
