// game/core/day_manager.h — runs one day in the nursery. For now it holds what the level-up
// cycle reads (the day's actors, the caretaker, the mini-games played) and drops the day's actors
// at the next day count-up; seating babies and raising their needs come with the day's work.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <vector>

namespace game {

class PlayerObject;
class CaretakerChar;

class DayManager : public engine::Component, public engine::SingleInstance<DayManager> {
public:
    std::vector<PlayerObject*> allActors;     // every baby placed today; non-owning (actors live in the scene)
    std::vector<PlayerObject*> activeActors;  // babies still waiting today
    CaretakerChar* caretaker = nullptr;       // scene data
    int miniGameCount = 0;
    engine::Transform* actorParent = nullptr;  // scene data: where the day's actors live

    void OnStart() override;
    void OnDayCountUp();
};

} // namespace game
