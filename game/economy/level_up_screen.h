// game/economy/level_up_screen.h — the pop-up at the end of every day: the coming day's number,
// the day's total, one marker per baby and the activity count, with "3X" (a rewarded video for
// three times the pay) and "Go".
#pragma once
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/ui/screen_base.h"

#include <string>
#include <vector>

namespace game {

class LevelUpScreen : public ScreenBase, public engine::SingleInstance<LevelUpScreen> {
public:
    engine::Text* defText = nullptr;
    std::vector<engine::RectTransform*> statusBase;  // one marker per baby; four
    engine::Text* dayNoText = nullptr;
    engine::Text* totalText = nullptr;

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void ButtonClick(engine::Button* _button) override;
    // `babies` < 0: one marker per actor of the day manager (a day reopened at start-up passes its saved count).
    void SetUpLevelUpScreen(const std::string& _total, const std::string& _levelNo, int miniGameCount, int babies = -1);

    // Marker i of n sits at x = -11 n + 11 + 22 i, y = -7.5: a centred row 22 apart.
    static glm::vec2 MarkerPosition(int i, int n) { return {-11.0f * float(n) + 11.0f + 22.0f * float(i), -7.5f}; }
    static std::string ActivityText(int miniGameCount);
};

} // namespace game
