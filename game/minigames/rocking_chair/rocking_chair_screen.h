// game/minigames/rocking_chair/rocking_chair_screen.h — the rocking game's overlay: the calm
// meter's indicator (y = meter x 290), the time bar, the "Slower!" hint shown while the meter is
// over its calm band (rocked too fast), and the tutorial with its hand.
#pragma once
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/minigame_screen.h"

#include <glm/glm.hpp>

namespace game {

class RockingChairMiniGameScreen : public TutorialHandScreen {
public:
    static constexpr float kMeterHeight = 290.0f;

    engine::Image* timerImage = nullptr;          // scene data
    engine::RectTransform* swipeMeter = nullptr;  // scene data: the meter's indicator
    glm::vec3 swipeMeterPos{0.0f};
    engine::GameObject* tooFastHint = nullptr;    // scene data: "Slower!"

    using TutorialHandScreen::InitScreen;
    void InitScreen() override {
        TutorialHandScreen::InitScreen();
        ShowTooFast(false);
    }
    void ShowTooFast(bool shown) {
        if (tooFastHint && tooFastHint->ActiveSelf() != shown) tooFastHint->SetActive(shown);
    }

    void UpdateFill(float _fill) {
        swipeMeterPos.y = _fill * kMeterHeight;
        if (swipeMeter) swipeMeter->anchoredPosition = {swipeMeterPos.x, swipeMeterPos.y};
    }
    void UpdateTimerImage(float percent) {
        if (timerImage) timerImage->fillAmount = percent;
    }
};

} // namespace game
