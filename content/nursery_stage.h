// content/nursery_stage.h — the 3D nursery: room, window, seats, dressing for the day and for
// the day's end, the caretaker, the mini-game props, the viewpoints, the light and the main
// camera, in the palette of the house. The layout comes from assets/nursery.json.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace engine { class ParticleSystem; }

namespace content {

struct StageSet {
    engine::GameObject* root = nullptr;
    engine::GameObject* mainCamera = nullptr;
    engine::GameObject* caretaker = nullptr;
    engine::GameObject* dayDressing = nullptr;    // toys, sunny window
    engine::GameObject* nightDressing = nullptr;  // moon and lamp, hidden until the day ends
    engine::GameObject* setBG = nullptr;          // the nursery set, hidden until the first day
    std::vector<engine::Transform*> seats;        // from assets/nursery.json; "Pos_4" is the floor mat
    engine::Transform* dayView = nullptr;
    engine::Transform* dayEndView = nullptr;
    struct Location {
        int id;
        engine::GameObject* prop;
    };
    std::vector<Location> locations;              // one mini-game prop per location id
    engine::ParticleSystem* hearts = nullptr;     // pink hearts rising in front of the camera
    engine::ParticleSystem* angryPuffs = nullptr; // grey puffs, for a bad turn of the stats
};

// Throws ContentError for a bad assets/nursery.json.
StageSet BuildNurseryStage(engine::Scene& scene, const std::string& assetsDir);

} // namespace content
