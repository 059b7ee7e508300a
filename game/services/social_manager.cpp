/*
 * Brings the social SDK up once and reports activation by one of two routes: immediately if it is
 * already initialised, otherwise from the initialisation callback. The callback tests the life
 * token first, because this component may be destroyed before it arrives.
 */
#include "game/services/social_manager.h"

#include "engine/core/log.h"
#include "engine/services/social_sdk.h"

namespace game {

void SocialManager::OnCreate() {
    Register(this);
    if (engine::SocialSdk::IsInitialized()) {
        engine::SocialSdk::ActivateApp();
        return;
    }
    engine::SocialSdk::Init([this, life = LifeToken()] { if (!life.expired()) InitCallback(); },
                            [](bool) {});  // the SDK's hide-game notification: the game keeps running
}

void SocialManager::InitCallback() {
    if (engine::SocialSdk::IsInitialized()) engine::SocialSdk::ActivateApp();
    else engine::Log::Warning("social: the social SDK failed to initialise");
}

} // namespace game
