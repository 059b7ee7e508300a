// game/services/achievement_manager.h — the table of achievements set in the scene, looked up
// by position or by id.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>
#include <vector>

namespace game {

struct AchievementDefnition {
    std::string achievementId;
    std::string achievementName;
    std::string unlockKey;
};

class AchievementManager : public engine::Component, public engine::SingleInstance<AchievementManager> {
public:
    std::vector<AchievementDefnition> _achievementObj;  // scene data

    static AchievementManager* instance() { return Instance(); }
    void OnCreate() override { Register(this); }

    // `id` must be a position in the table.
    const AchievementDefnition& GetAchievementFromIndex(int id) const;
    // The last definition with this id, or an empty one when none has it.
    AchievementDefnition GetAchievementFromName(const std::string& _achievementId) const;
};

} // namespace game
