/*
 * Shows or hides the banner's buttons and opens the stats screen on request when an instance of it
 * exists.
 */
#include "game/economy/top_banner_ui.h"

#include "engine/core/log.h"
#include "game/core/game_play_manager.h"
#include "game/economy/stats_screen.h"

namespace game {

void TopBannerUI::SetTopButtons(bool status) {
    // Switches the first two entries at most; a shorter list or a null entry is tolerated.
    for (size_t i = 0; i < topButtons.size() && i < 2; ++i)
        if (topButtons[i]) topButtons[i]->SetActive(status);
}

void TopBannerUI::OnSettingsScreenPress() {
    GamePlayManager::OnButtonClick();
    // The settings pop-up arrives with the settings screen work.
    engine::Log::Info("settings: the settings screen is not in this build yet");
}

void TopBannerUI::OnStatsScreenPress() {
    GamePlayManager::OnButtonClick();
    if (StatsScreen* stats = StatsScreen::Instance()) stats->InitScreen();
}

} // namespace game
