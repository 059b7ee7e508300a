// game/core/day_stage.h — the day in play as the nursery's actors, markers, labels, taps and
// mini-games see it: who is seated, who is waiting, the baby being cared for, and where a tap on
// a baby goes. DayManager is the one stage; the floors below it reach it through
// DayStage::Instance() without knowing the manager.
//
//   if (DayStage* day = DayStage::Instance()) day->onActorPaid.Add(this, &PayLabels::ShowPay);
#pragma once
#include "engine/core/event.h"
#include "engine/core/single_instance.h"
#include "engine/core/transform.h"

#include <vector>

namespace game {

class PlayerObject;

class DayStage : public engine::SingleInstance<DayStage> {
public:
    bool isInDayScreen = false;
    engine::Transform* actorParent = nullptr;    // scene data: where the day's actors live
    // Non-owning: the actors live under actorParent and both lists are cleared when they die.
    std::vector<PlayerObject*> activeActors;     // babies still waiting today
    std::vector<PlayerObject*> allActors;        // every baby placed today
    PlayerObject* currActor = nullptr;
    // Raised once per met need, right after the baby's pay is fixed (its GetCredit): the pay
    // label and the waiting parents hear it.
    engine::Event<PlayerObject*> onActorPaid;

    PlayerObject* CurrActor() const { return currActor; }
    virtual void OnActorTap(PlayerObject* _actor, bool isRetry) = 0;

protected:
    DayStage() = default;
    virtual ~DayStage() = default;
};

} // namespace game
