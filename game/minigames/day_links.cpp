#include "game/minigames/day_links.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/core/day_manager.h"
#include "game/economy/top_banner_ui.h"

namespace game::day_links {

namespace {
// What the baby was last asked to feel, for the games that react to a change of mood.
EmotionType lastEmotion = EmotionType::Normal;
} // namespace

void CameraTo(engine::Transform* pose) {
    if (!pose) return;
    if (engine::Camera* cam = engine::Camera::Main()) {
        cam->transform().SetPosition(pose->Position());
        cam->transform().SetRotation(pose->Rotation());
    }
}

void ReleaseCamera() {}

void SetLocation(int locId, engine::Transform* target) {
    (void)locId;
    (void)target;
}

void ResetLocation() {}

void BabyToGamePos(engine::Transform* pos, ActorAnimStates state) {
    (void)pos;
    (void)state;
    lastEmotion = EmotionType::Normal;
}

void BabyEmotion(EmotionType emotion, bool reset, float seconds) {
    (void)reset;
    (void)seconds;
    lastEmotion = emotion;
}

EmotionType BabyCurrentEmotion() { return lastEmotion; }

void BabyCryAnim(bool crying) { (void)crying; }

MiniGameType BabyNeed() { return MiniGameType::Empty; }

int BabiesToday() {
    const DayManager* day = DayManager::Instance();
    return day ? int(day->allActors.size()) : 0;
}

int BabiesWaiting() {
    const DayManager* day = DayManager::Instance();
    return day ? int(day->activeActors.size()) : 0;
}

void SetBanner(bool shown) {
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetBanner(shown);
}

} // namespace game::day_links
