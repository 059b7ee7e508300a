// engine/anim/animator.h — the animation state machine of one figure. It holds the parameter
// values, each layer's current state and weight, and writes the blended pose onto the figure's
// part transforms in the late step. A transition is taken as soon as a parameter set makes it
// hold (and in the late step, for exit times), so a value set for one frame and put back at the
// end of it is never missed, even by an animator made that frame that steps only from the next.
// Every change of state, a jump included, glides from the pose last shown over at least
// kMinBlendSeconds, and layer weights glide too, so a figure never snaps.
// Relies on a shared AnimatorController (animator_controller.h) for what the states are.
//
//   auto* anim = figure->AddComponent<Animator>();
//   anim->SetController(babyController);   // binds the parts below the figure
//   anim->SetInteger("CharPose", 0);        // takes the transition at once
//   anim->SetTrigger("ChairCry");           // consumed by the first transition that uses it
#pragma once
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

enum class AnimRequestKind { Integer, Trigger, ResetTrigger, LayerWeight, Play };

// One thing game code asked of the animator, kept for tests and debugging.
struct AnimRequest {
    long long frame = 0;        // Time::FrameCount() when asked
    AnimRequestKind kind = AnimRequestKind::Integer;
    std::string name;           // parameter or state name (Play), empty for a layer weight
    int value = 0;              // integer value, or the layer (LayerWeight, Play)
    float weight = 0.0f;        // layer weight, or the cross-fade seconds (Play)
};

class Animator : public Component {
public:
    static constexpr float kMinBlendSeconds = 0.12f;  // about 7 frames at 60 per second
    static constexpr size_t kRequestHistory = 64;

    // Binds the controller's parts (by name, anywhere below this object, this object excluded;
    // they must live as long as the figure) and records their current local pose as the rest pose; parameters, states and weights
    // start at their defaults. A missing part is skipped: its pose entries move nothing.
    // The controller is shared by every figure of a template, read-only; it lives as long as the
    // last figure that uses it, which is why this one pointer is shared.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    Transform* PartTransform(int part) const;

    // Parameters. A name the controller lacks is logged once and otherwise ignored.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;  // set and not yet consumed
    bool HasParameter(std::string_view name) const;

    int LayerCount() const { return int(layers_.size()); }
    void SetLayerWeight(int layer, float weight);  // 0..1; the shown weight glides to it
    float GetLayerWeight(int layer) const;         // the weight asked for
    // Jumps the layer to a state at once, `normalizedTime` of the way through it; the pose
    // glides into it. A state index is the controller's StateIndex.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateIndex, int layer, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    const std::string& CurrentStateName(int layer = 0) const;
    int CurrentState(int layer = 0) const;
    float StateTime(int layer = 0) const;        // seconds in the current state
    bool IsInTransition(int layer = 0) const;    // the pose is still gliding into the state

    // The latest requests, oldest first (at most kRequestHistory).
    std::vector<AnimRequest> Requests() const;
    // The requests naming `name` (a parameter or a state), oldest first.
    std::vector<AnimRequest> RequestsFor(std::string_view name) const;

    // Takes transitions, advances the states by dt and writes the pose onto the parts.
    void Evaluate(float dt);
    void OnLateUpdate() override;

private:
    struct Part {
        Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1.0f};
    };
    struct Layer {
        int state = 0;
        float time = 0.0f;
        float weight = 1.0f;      // asked for
        float shownWeight = 1.0f; // glides toward `weight`
        float blendTime = 0.0f;
        float blendSeconds = 0.0f;  // 0: not blending
        Pose from, current, shown;
    };
    int Param(std::string_view name) const;  // logs an unknown name once
    void Record(AnimRequestKind kind, std::string_view name, int value, float weight);
    void Enter(Layer& layer, int state, float blendSeconds, float startTime = 0.0f);
    bool Holds(const AnimLayer::Transition& t) const;
    bool TakeTransition(int layer);
    void TakeTransitions();
    void Step(int index, float dt);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Part> parts_;
    std::vector<int> values_;
    std::vector<Layer> layers_;
    Pose final_;
    bool evaluated_ = false;  // the first pose is shown as it is: nothing was on screen before
    std::vector<AnimRequest> requests_;  // ring of kRequestHistory
    size_t nextRequest_ = 0;
    mutable std::vector<std::string> warned_;
};

} // namespace engine
