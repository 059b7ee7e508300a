#include "engine/runtime/frame_systems.h"

#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/services/ad_network.h"
#include "engine/services/games_service.h"
#include "engine/services/social_sdk.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_events.h"

namespace engine {

void AddGameFrameSystems(FrameLoop& loop) {
    Scene* scene = &loop.scene();
    // Every key saved in a frame reaches the disk in one commit at the frame's end.
    loop.frameBegin.push_back([] { PlayerPrefs::FrameBegin(); });
    loop.frameEnd.push_back([] { PlayerPrefs::FrameEnd(); });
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
