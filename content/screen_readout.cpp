/*
 * Copies values out of the game's single instances and the save for callers that only read.
 * Nothing is kept between calls, so each answer is the state at that moment.
 */
#include "content/screen_readout.h"

#include "game/day/game_play_manager.h"
#include "game/economy/offline_earnings.h"
#include "game/economy/upgrade_cost.h"
#include "game/persistence/save_keys.h"

namespace content {

std::optional<engine::Credit> ScreenReadout::Balance() {
    const game::GamePlayManager* gpm = game::GamePlayManager::Instance();
    if (!gpm) return std::nullopt;
    return gpm->m_playerCredit;
}

long long ScreenReadout::MinutesAway() {
    const game::OfflineEarnings* offline = game::OfflineEarnings::Instance();
    return offline ? offline->lastQuote.minutesAway : 0;
}

std::optional<ScreenReadout::Track> ScreenReadout::Upgrade(bool idle) {
    const game::GamePlayManager* gpm = game::GamePlayManager::Instance();
    if (!gpm || !gpm->thisUpgrades) return std::nullopt;
    const game::UpgradeCost& cost = *gpm->thisUpgrades;
    // Price and level must come from the same track: upgrade 1 goes with currIdleUpgrade, upgrade
    // 2 with currQuestUpgrade.
    return Track{idle ? cost.m_nextUpgrade1Cost : cost.m_nextUpgrade2Cost, idle ? gpm->currIdleUpgrade : gpm->currQuestUpgrade};
}

// The save counts the days paid out less one (-1 before the first).
long long ScreenReadout::DayNumber() { return (long long)game::SaveKeys::GetInt("dayCount") + 2; }

} // namespace content
