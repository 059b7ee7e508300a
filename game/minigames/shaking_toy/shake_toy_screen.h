// game/minigames/shaking_toy/shake_toy_screen.h — the rattle game's overlay: one marker over
// each rattle point (placed from the level camera's view), the time bar and the tutorial steps.
#pragma once
#include "engine/ui/graphic.h"
#include "game/minigames/minigame_screen.h"

#include <vector>

namespace game {

class ShakeToyMiniGameScreen : public TutorialHandScreen {
public:
    std::vector<engine::RectTransform*> shakerRefArr;  // scene data: one marker per point
    engine::RectTransform* _myCanvas = nullptr;        // scene data: the markers' canvas
    engine::Image* timerImage = nullptr;               // scene data

    // Markers over the points as the main camera sees them now; the rest hidden.
    void SetUpScreen(const std::vector<engine::Transform*>& refObj);
    void HideRefAtIndex(int index);
    void UpdateTimerImage(float percent) {
        if (timerImage) timerImage->fillAmount = percent;
    }
    // The hand routine is not this screen's: it only switches the two steps.
    void HideTutorial() override { MiniGameScreen::HideTutorial(); }  // NOLINT(bugprone-parent-virtual-call)
};

} // namespace game
