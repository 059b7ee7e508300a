/*
 * Moves the camera rig by jumps, frame-by-frame glides and a late look-at, and animates the heart
 * effect. A glide is a routine that copies jumps_ when it starts and quits once the counter
 * differs, which is how MoveToTrans stops the glides under way. OnCreate must run first, since it
 * sets the thisTrans that the movement works on. ShowHeartLerp may run on another component, so it
 * watches life tokens to learn that the rig or the particles are gone.
 */
#include "game/input/camera_manager.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>

namespace game {

using engine::Transform;

void CameraManager::OnCreate() {
    Register(this);
    thisTrans = &transform();
    initParent = thisTrans->Parent() ? &thisTrans->Parent()->gameObject() : nullptr;
    MainCamera = engine::Camera::Main();
    if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
}

void CameraManager::OnDestroy() {
    // MainCamera is static and outlives the rig, so it is cleared when it points at this object's
    // own camera; a camera on another object is left in place.
    if (MainCamera && &MainCamera->gameObject() == &gameObject()) MainCamera = nullptr;
}

void CameraManager::MoveToTrans(Transform* _trans, bool setParent) {
    isLookAtEnabled = false;
    // Counted before the null test, so a call without a target still ends running glides.
    ++jumps_;
    if (!_trans) return;
    thisTrans->SetPosition(_trans->Position());
    thisTrans->SetRotation(_trans->Rotation());
    if (setParent) thisTrans->SetParent(_trans, true);
}

void CameraManager::ReleaseParent() {
    engine::GameObject* parent = initParent.get();
    thisTrans->SetParent(parent ? &parent->transform() : nullptr, true);
}

void CameraManager::LerpMoveToPos(glm::vec3 _target) { StartRoutine(SmoothTurnCamera(_target)); }
void CameraManager::LerpMoveToPos(glm::vec3 _targetPos, glm::vec3 _targetLook) { StartRoutine(SmoothTurnCamera(_targetPos, _targetLook)); }

namespace {
// One glide step toward the target; never divides by a zero length.
void StepToward(Transform& rig, glm::vec3 target) {
    const glm::vec3 to = target - rig.Position();
    const float length = glm::length(to);
    if (length <= 0.0f) return;
    // Dividing by the length makes the speed independent of the distance: a 0.02 s frame moves the
    // rig 0.06 units.
    rig.SetPosition(rig.Position() + to / length * engine::Time::DeltaTime() * CameraManager::kGlideSpeed);
}
} // namespace

engine::Routine CameraManager::SmoothTurnCamera(glm::vec3 movePos) {
    // The loop tests the distance measured before its latest step, so the rig is placed on the
    // target one step after it came within reach.
    const int jumps = jumps_;
    float d = glm::distance2(thisTrans->Position(), movePos);
    // Both sides are squared, so 0.02 means a distance of about 0.14 units.
    while (d > kArriveSquared) {
        d = glm::distance2(thisTrans->Position(), movePos);
        StepToward(*thisTrans, movePos);
        co_await engine::EndOfFrame{};
        // Leaves before the final SetPosition as well, which would otherwise undo the jump.
        if (jumps_ != jumps) co_return;
    }
    thisTrans->SetPosition(movePos);
}

engine::Routine CameraManager::SmoothTurnCamera(glm::vec3 _targetPos, glm::vec3 _targetRot) {
    const int jumps = jumps_;
    float d = glm::distance2(thisTrans->Position(), _targetPos);
    // Taken once, from where the glide begins; the rotation is never snapped at the end.
    const glm::vec3 facing = _targetRot - thisTrans->Position();
    // A look point that coincides with the rig gives no direction to face, so the current rotation
    // is kept.
    const glm::quat targetRotation = glm::length2(facing) > 0.0f ? engine::LookRotation(facing) : thisTrans->Rotation();
    while (d > kArriveSquared) {
        d = glm::distance2(thisTrans->Position(), _targetPos);
        StepToward(*thisTrans, _targetPos);
        // A 0.016 s frame turns 0.16 of the remaining way. Frames longer than 0.1 s would pass 1
        // and swing beyond the target rotation without the clamp.
        const float t = std::clamp(engine::Time::DeltaTime() * kTurnRate, 0.0f, 1.0f);
        thisTrans->SetRotation(glm::slerp(thisTrans->Rotation(), targetRotation, t));
        co_await engine::EndOfFrame{};
        if (jumps_ != jumps) co_return;
    }
    thisTrans->SetPosition(_targetPos);
}

void CameraManager::SetLookAt(bool _isLookAt, Transform* _target) {
    isLookAtEnabled = _isLookAt;
    if (!_isLookAt) return;
    lookAtTrans = _target ? &_target->gameObject() : nullptr;
    if (_target) lookAtOffset = _target->Position() - thisTrans->Position();
}

void CameraManager::OnLateUpdate() {
    if (!isLookAtEnabled) return;
    engine::GameObject* target = lookAtTrans.get();
    if (!target) return;
    // Aims off the target by half the height difference stored in SetLookAt: for a target that was
    // 2 units above the rig, the aim is 1 unit below it.
    thisTrans->LookAt(target->transform().Position() + glm::vec3(0.0f, -0.5f * lookAtOffset.y, 0.0f));
}

engine::Routine CameraManager::ShowHeartLerp() {
    ++heartEffects;
    const auto alive = LifeToken();
    engine::ParticleSystem* hearts = heartSystem;
    if (!hearts) co_return;
    const auto heartsAlive = hearts->LifeToken();
    glm::vec3 p{0.0f, -2.0f, 2.0f};
    hearts->transform().localPosition = p;
    hearts->Play();
    // Rises from -2 to 2.5 in steps of 0.05, about 90 physics steps.
    while (p.y < kHeartTop) {
        p.y += kHeartStep;
        hearts->transform().localPosition = p;
        co_await engine::PhysicsStep{};
        // The rig or the particle system may have been destroyed during the wait, so both tokens
        // are tested before either is touched again.
        if (alive.expired() || heartsAlive.expired()) co_return;
    }
    co_await engine::Seconds{kHeartHoldSeconds};
    if (alive.expired() || heartsAlive.expired()) co_return;
    hearts->Stop();
}

} // namespace game
