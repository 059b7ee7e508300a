/*
 * Registers the per-frame work of input, tweens, ads, network and platform services with the frame
 * loop, pushing input ahead of tweens.
 */
#include "engine/ui/frame_systems.h"

#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/services/ad_network.h"
#include "engine/services/games_service.h"
#include "engine/services/social_sdk.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_events.h"

namespace engine {

void AddGameFrameSystems(FrameLoop& loop) {
    // The scene's address is taken once, so that scene must outlive the registered input step.
    Scene* scene = &loop.scene();
    loop.systems.push_back([scene] { UiEvents::Process(*scene); });
    loop.systems.push_back([] { Tweens::Update(Time::DeltaTime()); });
    loop.systems.push_back([] { AdNetwork::Pump(); });
    loop.systems.push_back([] { Http::Poll(); });
    loop.systems.push_back([] {
        GamesService::Pump();
        SocialSdk::Pump();
    });
}

} // namespace engine
