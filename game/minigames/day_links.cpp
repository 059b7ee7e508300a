/*
 * Passes the care games' requests on to the day's managers, looking up the single instance on each
 * call and keeping no state here. The baby calls share one helper that takes the day's current
 * actor, so they reach whichever baby is current at that moment. Queries without a day or a baby
 * fall back to Normal, Empty or 0.
 */
#include "game/minigames/day_links.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/core/day_stage.h"
#include "game/core/location_manager.h"
#include "game/core/player_object.h"
#include "game/input/camera_manager.h"
#include "game/ui/top_banner_ui.h"
#include "game/world/audio_manager.h"

namespace game::day_links {

namespace {
PlayerObject* Baby() {
    const DayStage* day = DayStage::Instance();
    return day ? day->CurrActor() : nullptr;
}
} // namespace

void CameraTo(engine::Transform* pose) {
    if (!pose) return;
    if (CameraManager* rig = CameraManager::Instance()) {
        // The rig is preferred when there is one; without it the main camera takes the pose
        // directly, so a scene without a rig still gets its view.
        rig->MoveToTrans(pose, false);
    } else if (engine::Camera* cam = engine::Camera::Main()) {
        cam->transform().SetPosition(pose->Position());
        cam->transform().SetRotation(pose->Rotation());
    }
}

void ReleaseCamera() {
    if (CameraManager* rig = CameraManager::Instance()) rig->ReleaseParent();
}

void SetLocation(int locId, engine::Transform* target) {
    if (LocationManager* locations = LocationManager::Instance()) locations->SetLocation(locId, target);
}

void ResetLocation() {
    if (LocationManager* locations = LocationManager::Instance()) locations->Reset();
}

void BabyToGamePos(engine::Transform* pos, ActorAnimStates state) {
    if (PlayerObject* baby = Baby()) baby->SetMiniGamePos(pos, state);
}

void BabyEmotion(EmotionType emotion, bool reset, float seconds) {
    PlayerObject* baby = Baby();
    if (!baby) return;
    // The emotion is set first, then Happy and Cry add their sound; other emotions change the baby
    // silently. Repeated calls start the sound request again each time, as nothing here checks the
    // emotion already shown.
    baby->SetEmotion(emotion, reset, seconds);
    // The baby is heard as the games make it laugh or cry.
    if (emotion == EmotionType::Happy) AudioManager::Play("giggle");
    else if (emotion == EmotionType::Cry) AudioManager::Play("cry");
}

EmotionType BabyCurrentEmotion() {
    const PlayerObject* baby = Baby();
    return baby ? baby->currEmotion : EmotionType::Normal;
}

void BabyCryAnim(bool crying) {
    if (PlayerObject* baby = Baby()) baby->SetCryAnim(crying);
}

MiniGameType BabyNeed() {
    const PlayerObject* baby = Baby();
    return baby ? baby->actorIssueType : MiniGameType::Empty;
}

int BabiesToday() {
    const DayStage* day = DayStage::Instance();
    return day ? int(day->allActors.size()) : 0;
}

int BabiesWaiting() {
    const DayStage* day = DayStage::Instance();
    return day ? int(day->activeActors.size()) : 0;
}

void SetBanner(bool shown) {
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetBanner(shown);
}

} // namespace game::day_links
