// game/core/location_manager.h — the props of the mini-games (a high chair with a bowl, a play
// mat with a rattle, a rocking horse, a balloon pump). Each location object waits hidden at the
// place it was made and is shown at a mini-game's prop position while that game runs.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class LocationObject : public engine::Component {
public:
    bool isActive = false;
    int locIndex = 0;                        // scene data: the location id that selects it
    engine::Transform* thisTrans = nullptr;
    engine::GameObject* thisGo = nullptr;
    glm::vec3 initLoc{0.0f};

    void OnCreate() override;
    void SetLocation(engine::Transform* target);
    void Reset();
};

class LocationManager : public engine::Component, public engine::SingleInstance<LocationManager> {
public:
    std::vector<LocationObject*> locationArray;  // scene data

    void OnStart() override { Register(this); }
    // Shows every location with this id at `target` and hides all the others.
    void SetLocation(int index, engine::Transform* target);
    void Reset();
};

} // namespace game
