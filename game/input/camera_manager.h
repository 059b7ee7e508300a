// game/input/camera_manager.h — the camera director. For now it offers the heart effect that
// closes a day (a short routine); viewpoints and glides come with the camera work.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"

namespace game {

class CameraManager : public engine::Component, public engine::SingleInstance<CameraManager> {
public:
    static constexpr float kHeartSeconds = 1.0f;
    int heartEffects = 0;  // heart effects started
    bool isHeartPlaying = false;

    void OnCreate() override { Register(this); }
    engine::Routine ShowHeartLerp();
};

} // namespace game
