/*
 * Runs the level-up pop-up from opening to closing. InitScreen marks a pop-up as present and hides
 * the day's bottom buttons, SetUpLevelUpScreen then fills in the texts and baby markers, and
 * ExitScreen undoes both the mark and the hiding. The pay itself is not credited here.
 */
#include "game/economy/level_up_screen.h"

#include "game/core/day_stage.h"
#include "game/input/touch_script.h"
#include "game/services/ads_manager.h"
#include "game/ui/day_overlay.h"
#include "game/ui/top_banner_ui.h"
#include "game/world/tap_feedback.h"

namespace game {

void LevelUpScreen::OnCreate() {
    Register(this);
    ScreenBase::OnCreate();
}

void LevelUpScreen::InitScreen() {
    TouchScript::isPopupPresent = true;
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
    // The day's bottom bar hides under the pop-up, as the banner's buttons do.
    if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.HideButtonsPopUp();
}

std::string LevelUpScreen::ActivityText(int miniGameCount) {
    // Only counts above 1 take the plural, so 0 reads "0 Activity Completed".
    return std::to_string(miniGameCount) + (miniGameCount > 1 ? " Activities Completed" : " Activity Completed");
}

void LevelUpScreen::SetUpLevelUpScreen(const std::string& _total, const std::string& _levelNo, int miniGameCount, int babies) {
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(false);
    if (dayNoText) dayNoText->SetText("Day " + _levelNo);
    if (totalText) totalText->SetText(_total);
    // All markers are hidden first because the screen is reused, and an earlier day may have shown
    // more babies.
    for (auto* marker : statusBase) marker->gameObject().SetActive(false);
    const DayStage* day = DayStage::Instance();
    // Zero is a valid saved count and shows no markers; only a negative one falls back to the
    // actors.
    const int n = babies >= 0 ? babies : day ? int(day->allActors.size()) : 0;
    for (int i = 0; i < n && i < int(statusBase.size()); ++i) {
        statusBase[size_t(i)]->gameObject().SetActive(true);
        // For n = 4 the x positions are -33, -11, 11 and 33.
        statusBase[size_t(i)]->anchoredPosition = MarkerPosition(i, n);
    }
    if (defText) defText->SetText(ActivityText(miniGameCount));
}

void LevelUpScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    const std::string& name = _button->Name();
    if (name == "3X") {
        TapFeedback::ButtonClick();
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideo("LevelUp");
    } else if (name == "Go") {
        ExitScreen();
    }
}

void LevelUpScreen::ExitScreen() {
    ScreenBase::ExitScreen();
    TouchScript::isPopupPresent = false;
    if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.ShowButton();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(true);
}

} // namespace game
