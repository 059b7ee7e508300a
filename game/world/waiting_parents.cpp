/*
 * Keeps a list of borrowed characters in step with the day: the start-day event fills it, each
 * payment picks one character from it to wave, and the count-up empties it. The list's order
 * matters, because a baby's index in the day's allActors, wrapped by the list's length, chooses
 * the parent.
 */
#include "game/world/waiting_parents.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/core/day_stage.h"
#include "game/core/event_broker.h"
#include "game/world/npc_object.h"
#include "game/world/npc_pool.h"

#include <algorithm>

namespace game {

void WaitingParents::OnCreate() {
    EventBroker::Act_StartDay.Add(this, &WaitingParents::OnStartDay);
    EventBroker::Act_DayCountUp.Add(this, &WaitingParents::OnDayCountUp);
}

void WaitingParents::OnStart() {
    if (DayStage* day = DayStage::Instance()) day->onActorPaid.Add(this, &WaitingParents::OnActorPaid);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the start-day event passes the list by value
void WaitingParents::OnStartDay(std::vector<BabyDef*> selectedBabies) {
    SendHome();  // a day that starts without a count-up (a new game) leaves nobody behind
    NPCPoolManager* crowd = NPCPoolManager::Instance();
    if (!crowd) return;
    // One baby still brings two parents and five babies bring three; too few usable markers can
    // leave fewer.
    const int wanted = std::clamp(int(selectedBabies.size()), kMinParents, kMaxParents);
    for (NpcDetail* spot : spots) {
        if (int(parents_.size()) >= wanted) break;
        if (!spot) continue;
        NpcObject* parent = crowd->GetCharForId(spot->npcID);
        if (!parent) {
            engine::Log::Warning("crowd: no character pool has id " + std::to_string(spot->npcID));
            // A marker without a character does not count towards the total, so a later marker can
            // take its place.
            continue;
        }
        parent->InitNPCObject(&spot->transform(), spot->isSit);
        parents_.push_back(parent);
    }
}

void WaitingParents::OnDayCountUp() { SendHome(); }

void WaitingParents::SendHome() {
    for (NpcObject* parent : parents_) parent->Reset();
    parents_.clear();
}

void WaitingParents::OnActorPaid(PlayerObject* actor) {
    DayStage* day = DayStage::Instance();
    if (!day || parents_.empty()) return;
    const auto it = std::find(day->allActors.begin(), day->allActors.end(), actor);
    if (it == day->allActors.end()) return;
    // With three parents, babies 0 and 3 both get parent 0. The empty list was turned away above,
    // so the modulo has a divisor.
    NpcObject* parent = parents_[size_t(it - day->allActors.begin()) % parents_.size()];
    if (engine::Animator* anim = parent->GetAnim()) anim->SetTrigger("Wave");
}

} // namespace game
