// game/world/waiting_parents.h — the parents who wait by the window and the door while their
// babies are looked after. At each day's start two or three characters are drawn from the crowd's
// pools (NPCPoolManager) and placed on the nursery's NpcDetail markers, sitting or standing as
// the marker says; the parent of a baby waves when that baby is paid; at the day's count-up they
// are handed back to their pools, as the babies go home.
// Baby i of the day belongs to parent i modulo the number of parents (a parent of two babies is
// the one at the front of the queue). Relies on EventBroker and DayStage::onActorPaid.
#pragma once
#include "engine/core/component.h"
#include "game/core/baby_def.h"

#include <vector>

namespace game {

class NpcDetail;
class NpcObject;
class PlayerObject;

class WaitingParents : public engine::Component {
public:
    static constexpr int kMinParents = 2;
    static constexpr int kMaxParents = 3;

    std::vector<NpcDetail*> spots;  // scene data: the markers, filled in order

    void OnCreate() override;  // listens to the day's start and count-up
    void OnStart() override;   // listens to the day manager's payments
    void OnStartDay(std::vector<BabyDef*> selectedBabies);
    void OnDayCountUp();
    void OnActorPaid(PlayerObject* actor);

    // The parents placed today, in spot order (empty between days).
    const std::vector<NpcObject*>& Parents() const { return parents_; }

private:
    void SendHome();
    std::vector<NpcObject*> parents_;  // lent by their pools; handed back by NpcObject::Reset
};

} // namespace game
