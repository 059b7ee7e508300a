// engine/anim/animator_controller.h — the description of a figure's animation: the parts (joint
// objects found by name below the animator), the parameters, and layers of states joined by
// transitions. States have no authored clips: each runs a procedural pose function of its time.
// Built once by the content layer and shared, read-only, by every figure made from a template.
//
//   auto c = std::make_shared<AnimatorController>();
//   const int head = c->AddPart("Head");
//   c->AddInteger("CharPose", -1);
//   c->AddTrigger("ChairCry");
//   const int base = c->AddLayer("Base");
//   const int sit = c->AddState(base, {.name = "Sit", .pose = [=](const AnimContext& a, Pose& p) {
//       p.Turn(head, {0, 0, 4.0f * std::sin(a.time * 2.0f)}); }});
//   c->AddTransition(base, {.to = sit, .conditions = {IntEquals("CharPose", 0)}});
#pragma once
#include "engine/anim/pose.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

enum class AnimParamKind { Integer, Trigger };

struct AnimParam {
    std::string name;
    AnimParamKind kind = AnimParamKind::Integer;
    int defaultValue = 0;  // triggers start unset
};

enum class AnimTest { Equals, NotEquals, Greater, Less, Trigger };

struct AnimCondition {
    std::string parameter;
    AnimTest test = AnimTest::Equals;
    int value = 0;
};
inline AnimCondition IntEquals(std::string p, int v) { return {std::move(p), AnimTest::Equals, v}; }
inline AnimCondition IntNotEquals(std::string p, int v) { return {std::move(p), AnimTest::NotEquals, v}; }
inline AnimCondition IntGreater(std::string p, int v) { return {std::move(p), AnimTest::Greater, v}; }
inline AnimCondition IntLess(std::string p, int v) { return {std::move(p), AnimTest::Less, v}; }
inline AnimCondition Triggered(std::string p) { return {std::move(p), AnimTest::Trigger, 0}; }

// What a pose function sees of its state.
struct AnimContext {
    float time = 0.0f;            // seconds since the state was entered
    float normalizedTime = 0.0f;  // time / length; stops at 1 for a state that does not loop
    float length = 1.0f;          // the state's length in seconds
    const Animator* animator = nullptr;
};
// Writes the state's offsets from rest into the pose (already cleared).
using PoseFn = std::function<void(const AnimContext&, Pose&)>;

struct AnimStateDesc {
    std::string name;
    PoseFn pose;           // empty: the figure rests
    float length = 1.0f;   // seconds of one pass (a one-shot's whole motion)
    bool loop = true;
};

constexpr int kAnyState = -1;

struct AnimTransitionDesc {
    int from = kAnyState;  // a state of the layer, or any state (checked before the state's own)
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold; the triggers among them are consumed
    float exitTime = -1.0f;      // >= 0: also waits until the state's normalized time reaches it
    float blendSeconds = 0.2f;   // never less than Animator::kMinBlendSeconds
    bool canTransitionToSelf = false;  // from any state into the state already playing
};

enum class LayerBlend { Override, Additive };

struct AnimLayer {
    std::string name;
    LayerBlend blend = LayerBlend::Override;
    float defaultWeight = 1.0f;  // layer 0 always counts fully
    int defaultState = 0;
    std::vector<AnimStateDesc> states;
    struct Transition {
        AnimTransitionDesc desc;
        std::vector<int> params;  // parameter index of each condition; -1 where unknown
    };
    std::vector<Transition> transitions;
};

class AnimatorController {
public:
    // A joint object of the figure, found by name anywhere below the animator. Returns its
    // index (the same index for a name added twice).
    int AddPart(std::string name);
    int PartIndex(std::string_view name) const;
    const std::vector<std::string>& Parts() const { return parts_; }

    // Parameters must be added before the transitions that test them.
    void AddInteger(std::string name, int defaultValue = 0);
    void AddTrigger(std::string name);
    int ParamIndex(std::string_view name) const;
    const std::vector<AnimParam>& Params() const { return params_; }

    int AddLayer(std::string name, LayerBlend blend = LayerBlend::Override, float defaultWeight = 1.0f);
    // The first state added to a layer is its default state.
    int AddState(int layer, AnimStateDesc state);
    // A condition on an unknown parameter is logged and never holds.
    void AddTransition(int layer, AnimTransitionDesc transition);
    int StateIndex(int layer, std::string_view name) const;
    const std::vector<AnimLayer>& Layers() const { return layers_; }

private:
    std::vector<std::string> parts_;
    std::vector<AnimParam> params_;
    std::vector<AnimLayer> layers_;
};

} // namespace engine
