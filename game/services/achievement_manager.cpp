/*
 * Looks up achievements in a table by checked position or by a linear search on id.
 */
#include "game/services/achievement_manager.h"

#include <cassert>

namespace game {

const AchievementDefnition& AchievementManager::GetAchievementFromIndex(int id) const {
    assert(id >= 0 && size_t(id) < _achievementObj.size() && "achievement index outside the table");
    return _achievementObj.at(size_t(id));
}

AchievementDefnition AchievementManager::GetAchievementFromName(const std::string& _achievementId) const {
    AchievementDefnition found;
    // The search runs to the end, so among duplicate ids the last one wins.
    for (const AchievementDefnition& a : _achievementObj)
        if (a.achievementId == _achievementId) found = a;
    return found;
}

} // namespace game
