// game/input/camera_manager.h — the camera rig of the nursery. It jumps to authored viewpoints
// (the day, the day's end, each mini-game), glides toward a point (turning to face another on the
// way) when a baby is tapped, can keep facing a target late in every frame, and plays the heart
// effect that rises across the view when a day is paid. It sits on the camera's own object and
// moves that object. Relies on the scene for its parent, its main camera and `heartSystem`.
//
//   cam->MoveToTrans(mainCamPos, false);                       // a jump
//   cam->StartRoutine(cam->SmoothTurnCamera(pos, lookPoint)); // a glide that turns
#pragma once
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class ParticleSystem;
class Transform;
} // namespace engine

namespace game {

class CameraManager : public engine::Component, public engine::SingleInstance<CameraManager> {
public:
    static constexpr float kGlideSpeed = 3.0f;        // units per second
    static constexpr float kTurnRate = 10.0f;         // slerp fraction per second of frame time
    static constexpr float kArriveSquared = 0.02f;    // squared units: close enough to land
    static constexpr float kHeartStep = 0.05f;        // rise per physics step
    static constexpr float kHeartTop = 2.5f;
    static constexpr float kHeartHoldSeconds = 1.0f;

    // The scene's main camera, taken at creation; the rocking-chair game reads it.
    static inline engine::Camera* MainCamera = nullptr;

    engine::Transform* thisTrans = nullptr;
    engine::ParticleSystem* heartSystem = nullptr;  // scene data: a child of the rig
    bool isLookAtEnabled = false;
    glm::vec3 lookAtOffset{0.0f};                   // target minus rig, when look-at was switched on
    engine::ObjectRef lookAtTrans;                  // the look-at target's object
    engine::ObjectRef initParent;                   // the rig's parent at creation (null: a root)

    int heartEffects = 0;  // heart effects started, for tests and the narration of a day's end

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    // A jump: look-at off, any glide under way ends where it is, and the rig takes the world pose
    // of `_trans` (and, when asked, becomes its child, keeping that pose). A glide left running
    // would pull the rig back out of a mini-game's viewpoint toward the baby it was heading for.
    void MoveToTrans(engine::Transform* _trans, bool setParent);
    void ReleaseParent();
    // Start the glides on this component.
    void LerpMoveToPos(glm::vec3 _target);
    void LerpMoveToPos(glm::vec3 _targetPos, glm::vec3 _targetLook);
    // The glides: straight at kGlideSpeed, landing exactly on the target unless a jump ends them. The second turns
    // toward the rotation that faces `_targetRot` (a point) from where the glide began.
    engine::Routine SmoothTurnCamera(glm::vec3 movePos);
    engine::Routine SmoothTurnCamera(glm::vec3 _targetPos, glm::vec3 _targetRot);
    void SetLookAt(bool _isLookAt, engine::Transform* _target);
    // The heart effect; the caller runs it on its own component (the game play manager). It
    // ends early, quietly, if this rig is destroyed meanwhile.
    engine::Routine ShowHeartLerp();

private:
    int jumps_ = 0;  // a glide that sees this change since it began has been overtaken by a jump
};

} // namespace game
