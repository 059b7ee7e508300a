// game/services/analytics_manager.h — the game's analytics facade. Its hooks are where the
// game would tell a measurement service of its moments; they record nothing, so no analytics
// event leaves the game.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>

namespace game {

class AnalyticsManager : public engine::Component, public engine::SingleInstance<AnalyticsManager> {
public:
    void OnCreate() override { Register(this); }

    void StartGame() {}
    void OnLevelUp(int) {}
    void OnAdClick(const std::string&) {}
    void OnAdFailed(const std::string&) {}
    void OnAdComplete(const std::string&) {}
};

} // namespace game
