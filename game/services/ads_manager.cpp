#include "game/services/ads_manager.h"

#include "engine/core/log.h"
#include "game/core/game_play_manager.h"

namespace game {

void AdsManager::ShowRewardVideo(const std::string& callSource) {
    requests.push_back(callSource);
    if (callSource == "LevelUp") {
        if (GamePlayManager* gpm = GamePlayManager::Instance()) gpm->OnLevelUpClose(true);
    } else {
        engine::Log::Warning("ads: no reward is routed for call source \"" + callSource + "\"");
    }
}

} // namespace game
