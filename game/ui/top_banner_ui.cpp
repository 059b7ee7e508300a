/*
 * Opens the settings and stats pop-ups from the banner and lets them hide its buttons while they
 * are up.
 */
#include "game/ui/top_banner_ui.h"

#include "game/ui/settings_screen.h"
#include "game/ui/stats_screen.h"
#include "game/world/tap_feedback.h"

namespace game {

void TopBannerUI::SetTopButtons(bool status) {
    // Entries past the second are left alone; a shorter list or a null entry is simply skipped.
    for (size_t i = 0; i < topButtons.size() && i < 2; ++i)
        if (topButtons[i]) topButtons[i]->SetActive(status);
}

void TopBannerUI::OnSettingsScreenPress() {
    TapFeedback::ButtonClick();
    if (SettingsScreen* settings = SettingsScreen::Instance()) settings->InitScreen();
}

void TopBannerUI::OnStatsScreenPress() {
    TapFeedback::ButtonClick();
    if (StatsScreen* stats = StatsScreen::Instance()) stats->InitScreen();
}

} // namespace game
