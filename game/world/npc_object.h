// game/world/npc_object.h — a background character: lent by its NPCPool, placed on a seat or a
// standing spot, it sits down or stands up and then plays a random idle variant every few
// seconds until it is reset back into its pool. Nothing in the day loop places one yet; scene
// bindings may, through NPCPoolManager::GetCharForId and InitNPCObject.
// Its figure's animation defines the integers "SitIdle" and "StandIdle" (-1: no variant), the
// triggers "Sit" and "Stand" and the states "SitDown" and "StandUp".
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Transform;
} // namespace engine

namespace game {

class NPCPool;

class NpcObject : public engine::Component {
public:
    bool isActive = false;
    bool isSit = false;
    engine::Transform* thisTrans = nullptr;
    engine::Animator* thisAnimator = nullptr;
    engine::CapsuleCollider* thisCollider = nullptr;
    NPCPool* thisPool = nullptr;
    int SitDownHash = -1;  // state indices in layer 0 of the animator
    int StandUpHash = -1;

    // Once, from the pool that made this character.
    void OnPoolCreate(NPCPool* pool);
    void InitNPCObject(engine::Transform* _target, bool _isSit);
    void Reset();
    engine::Animator* GetAnim() const { return thisAnimator; }

    engine::Routine SetSitStand(bool isInit);
    engine::Routine RandomAnimations();
};

// A marker the scene may carry: which pool to draw a character from and whether it sits.
class NpcDetail : public engine::Component {
public:
    int npcID = 0;
    bool isSit = false;
};

} // namespace game
