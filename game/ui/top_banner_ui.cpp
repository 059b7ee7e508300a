#include "game/ui/top_banner_ui.h"

#include "game/day/game_play_manager.h"
#include "game/ui/stats_screen.h"
#include "game/ui/settings_screen.h"

namespace game {

void TopBannerUI::SetTopButtons(bool status) {
    for (size_t i = 0; i < topButtons.size() && i < 2; ++i)
        if (topButtons[i]) topButtons[i]->SetActive(status);
}

void TopBannerUI::OnSettingsScreenPress() {
    GamePlayManager::OnButtonClick();
    if (SettingsScreen* settings = SettingsScreen::Instance()) settings->InitScreen();
}

void TopBannerUI::OnStatsScreenPress() {
    GamePlayManager::OnButtonClick();
    if (StatsScreen* stats = StatsScreen::Instance()) stats->InitScreen();
}

} // namespace game
