// game/services/ads_manager.h — the rewarded-video layer. A desktop has no ad network: a request
// completes at once and its reward is routed by call source.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>
#include <vector>

namespace game {

class AdsManager : public engine::Component, public engine::SingleInstance<AdsManager> {
public:
    std::vector<std::string> requests;  // call sources asked for, in order
    void OnStart() override { Register(this); }
    void ShowRewardVideo(const std::string& callSource);
};

} // namespace game
