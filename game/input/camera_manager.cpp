#include "game/input/camera_manager.h"

namespace game {

engine::Routine CameraManager::ShowHeartLerp() {
    ++heartEffects;
    isHeartPlaying = true;
    co_await engine::Seconds{kHeartSeconds};
    isHeartPlaying = false;
}

} // namespace game
