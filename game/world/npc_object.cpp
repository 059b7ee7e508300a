/*
 * Runs a background character between its loan from the pool and its return. OnPoolCreate caches
 * the components and state indices that the rest relies on, so it has to come before
 * InitNPCObject. That call places the character and starts two routines side by side, one for the
 * pose and collider, one for the idle variants, both steered by isSit. Reset hands the character
 * back and stops them.
 */
#include "game/world/npc_object.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/world/npc_pool.h"

namespace game {

void NpcObject::OnPoolCreate(NPCPool* pool) {
    thisPool = pool;
    thisTrans = &transform();
    thisAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
    thisCollider = gameObject().GetComponentInChildren<engine::CapsuleCollider>(true);
    if (thisAnimator && thisAnimator->controller()) {
        SitDownHash = thisAnimator->controller()->StateIndex(0, "SitDown");
        StandUpHash = thisAnimator->controller()->StateIndex(0, "StandUp");
    }
}

void NpcObject::InitNPCObject(engine::Transform* _target, bool _isSit) {
    isActive = true;
    isSit = _isSit;
    if (_target) {
        transform().SetPosition(_target->Position());
        transform().SetRotation(_target->Rotation());
    }
    if (thisAnimator) {
        // A reused character may still carry a variant from its last loan, because Reset can stop
        // RandomAnimations between setting the number and putting it back to -1.
        thisAnimator->SetInteger("SitIdle", -1);
        thisAnimator->SetInteger("StandIdle", -1);
    }
    StartRoutine(SetSitStand(true));
    StartRoutine(RandomAnimations());
}

void NpcObject::Reset() {
    isActive = false;
    if (thisPool) thisPool->ReleaseInstance(this);
    StopAllRoutines();
}

engine::Routine NpcObject::SetSitStand(bool isInit) {
    // The random delay keeps characters placed in the same frame from all moving at once.
    co_await engine::Seconds{engine::Random::Range(0.1f, 0.5f)};
    if (thisAnimator) thisAnimator->SetTrigger(isSit ? "Sit" : "Stand");
    if (isInit) {
        co_await engine::EndOfFrame{};
        // Shown half-way into sitting down or standing up, as if it had been doing so a while.
        if (thisAnimator) thisAnimator->Play(isSit ? SitDownHash : StandUpHash, 0, 0.5f);
    }
    // The collider changes 2 s after the trigger, not with it: with a first delay of 0.3 s, the
    // height becomes 1.0 (sitting) or 1.5 (standing) about 2.3 s after the start.
    co_await engine::Seconds{2.0f};
    if (thisCollider) thisCollider->height = isSit ? 1.0f : 1.5f;
}

engine::Routine NpcObject::RandomAnimations() {
    while (isActive) {
        co_await engine::Seconds{float(engine::Random::Range(2, 5))};
        // Kept in a local across the wait below, so the integer put back to -1 is the same one
        // that was set, even if isSit changes in between. Going back to -1 also makes picking the
        // same number twice a fresh change.
        const char* parameter = isSit ? "SitIdle" : "StandIdle";
        if (thisAnimator) thisAnimator->SetInteger(parameter, engine::Random::Range(0, isSit ? 6 : 4));
        co_await engine::EndOfFrame{};
        if (thisAnimator) thisAnimator->SetInteger(parameter, -1);
    }
}

} // namespace game
