// game/minigames/minigame_screen.h — the overlay screen of one care game: a screen with a
// tutorial layer. A mini-game screen never opens its input gate: the game objects read touches
// themselves. TutorialHandScreen adds the tutorial hand that three of the games show.
#pragma once
#include "engine/core/routine.h"
#include "game/ui/screen_base.h"

#include <vector>

namespace game {

class MiniGameScreen : public ScreenBase {
public:
    engine::GameObject* tutorialBase = nullptr;  // scene data: the tutorial layer

    using ScreenBase::InitScreen;
    // Shows the screen with its tutorial layer hidden.
    void InitScreen() override;
    virtual void ShowTutorial();
    virtual void HideTutorial();
};

// A mini-game screen with tutorial steps and a hand that moves between two stations.
class TutorialHandScreen : public MiniGameScreen {
public:
    std::vector<engine::GameObject*> tutorialObjs;     // scene data: step 1, step 2
    engine::RectTransform* handTrans = nullptr;        // scene data: the hand
    std::vector<engine::RectTransform*> handPos;       // scene data: its two stations

    static constexpr float kHandMoveSeconds = 0.75f;
    static constexpr float kHandWaitSeconds = 1.0f;

    // Also stops the hand.
    void HideTutorial() override;
    // Step 1 shown, step 2 hidden; switching to step 2 at the first sign of play.
    void ShowStepOne();
    void ShowStepTwo();
    bool StepTwoShown() const;

    // Step 1 off, step 2 on, then the hand moves to station 1, back to 0 and to 1 again (0.75 s
    // each, 1 s apart) and the tutorial hides. Started by scene bindings.
    engine::Routine ShowUpTutorialHand();
};

} // namespace game
