// content/nursery_stage.h — the 3D nursery: room, window, seats, dressing for the day and for
// the day's end, the caretaker, the light and the main camera, in the palette of the house.
#pragma once
#include "engine/core/scene.h"

#include <vector>

namespace engine { class ParticleSystem; }

namespace content {

struct StageSet {
    engine::GameObject* root = nullptr;
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* caretaker = nullptr;
    engine::GameObject* dayDressing = nullptr;    // toys, sunny window
    engine::GameObject* nightDressing = nullptr;  // moon and lamp, hidden until the day ends
    std::vector<engine::Transform*> seats;        // "Pos_1" .. "Pos_4"; "Pos_4" is the floor mat
    engine::ParticleSystem* hearts = nullptr;     // pink hearts rising in front of the camera
    engine::ParticleSystem* angryPuffs = nullptr; // grey puffs, for a bad turn of the stats
};

StageSet BuildNurseryStage(engine::Scene& scene);

} // namespace content
