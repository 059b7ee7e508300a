#include "game/core/day_manager.h"

#include "engine/core/scene.h"
#include "game/core/event_broker.h"
#include "game/core/player_object.h"

namespace game {

void DayManager::OnStart() {
    Register(this);
    EventBroker::Act_DayCountUp.Add(this, &DayManager::OnDayCountUp);
}

void DayManager::OnDayCountUp() {
    // The lists are cleared with the actors: a destroyed actor is never reachable through them.
    for (PlayerObject* actor : allActors)
        if (actor) gameObject().scene().Destroy(&actor->gameObject());
    allActors.clear();
    activeActors.clear();
    miniGameCount = 0;
}

} // namespace game
