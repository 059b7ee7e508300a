// game/services/social_manager.h — starts the social SDK at creation and reports the app's
// activation to it; the SDK's initialisation completes on a later frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace game {

class SocialManager : public engine::Component, public engine::SingleInstance<SocialManager> {
public:
    static SocialManager* instance() { return Instance(); }
    void OnCreate() override;
    void InitCallback();
};

} // namespace game
