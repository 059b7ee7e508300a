#include "game/ui/stats_screen.h"

#include "game/day/day_screen.h"
#include "game/day/game_play_manager.h"
#include "game/ui/top_banner_ui.h"
#include "game/input/touch_script.h"
#include "game/persistence/local_data_manager.h"

namespace game {

void StatsScreen::OnCreate() {
    Register(this);
    ScreenBase::OnCreate();
}

void StatsScreen::InitScreen() {
    ScreenBase::InitScreen(false);
    OnScreenLoadComplete();
    if (friendProgressbar) friendProgressbar->fillAmount = LocalDataManager::CurrFriendZone();
    if (loveProgressbar) loveProgressbar->fillAmount = LocalDataManager::CurrLove();
    if (styleProgressbar) styleProgressbar->fillAmount = LocalDataManager::CurrStyle();
    TouchScript::isPopupPresent = true;
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(false);
    if (DayScreen* day = DayScreen::Instance(); day && day->isUpdateInput) day->gameplay.HideButtonsPopUp();
}

void StatsScreen::ExitScreen() {
    TouchScript::isPopupPresent = false;
    ScreenBase::ExitScreen();
    if (DayScreen* day = DayScreen::Instance(); day && day->isUpdateInput) day->gameplay.ShowButton();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(true);
}

void StatsScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    GamePlayManager::OnButtonClick();
    if (_button->Name() == "Close") {
        GamePlayManager::OnButtonClick();
        ExitScreen();
    }
}

} // namespace game
