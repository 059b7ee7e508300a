/*
 * Shows the three stat bars in a pop-up that takes over from the day's own controls. Opening fills
 * the bars, marks a pop-up as present and hides the banner and day buttons; closing reverses this.
 * Unlike the settings pop-up, it closes within the call, without waiting for the end of the frame.
 */
#include "game/ui/stats_screen.h"

#include "game/input/touch_script.h"
#include "game/persistence/local_data_manager.h"
#include "game/ui/day_overlay.h"
#include "game/ui/top_banner_ui.h"
#include "game/world/tap_feedback.h"

namespace game {

void StatsScreen::OnCreate() {
    Register(this);
    ScreenBase::OnCreate();
}

void StatsScreen::InitScreen() {
    ScreenBase::InitScreen(false);
    OnScreenLoadComplete();
    // Each bar is read once per opening, so a stat that changes while the pop-up is up shows at
    // the next opening.
    if (friendProgressbar) friendProgressbar->fillAmount = LocalDataManager::CurrFriendZone();
    if (loveProgressbar) loveProgressbar->fillAmount = LocalDataManager::CurrLove();
    if (styleProgressbar) styleProgressbar->fillAmount = LocalDataManager::CurrStyle();
    TouchScript::isPopupPresent = true;
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(false);
    if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.HideButtonsPopUp();
}

void StatsScreen::ExitScreen() {
    TouchScript::isPopupPresent = false;
    ScreenBase::ExitScreen();
    if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.ShowButton();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(true);
}

void StatsScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    TapFeedback::ButtonClick();
    if (_button->Name() == "Close") {
        TapFeedback::ButtonClick();
        ExitScreen();
    }
}

} // namespace game
