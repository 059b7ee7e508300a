#include "game/economy/upgrade_cost.h"

#include "game/core/game_play_manager.h"

namespace game {

void UpgradeCost::SetAllNextData() {
    if (GamePlayManager* gpm = GetComponent<GamePlayManager>()) {
        nextIdleLevel = gpm->currIdleUpgrade;
        nextQuestLevel = gpm->currQuestUpgrade;
    }
}

} // namespace game
