/*
 * Collects the parts, parameters, layers, states and transitions that animators read. Entries are
 * only appended, so the index returned for each stays valid as a handle; lookups scan by name and
 * give -1 when nothing matches. Add a layer before its states, and parameters and target states
 * before the transitions that use them, because AddTransition resolves names to indices on the
 * spot.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

#include <cassert>

namespace engine {

int AnimatorController::AddPart(std::string name) {
    if (const int i = PartIndex(name); i >= 0) return i;
    parts_.push_back(std::move(name));
    return int(parts_.size()) - 1;
}

int AnimatorController::PartIndex(std::string_view name) const {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i] == name) return int(i);
    return -1;
}

// Names must be unique across integers and triggers alike, since ParamIndex returns the first
// match and a second entry could not be reached by name.
void AnimatorController::AddInteger(std::string name, int defaultValue) {
    assert(ParamIndex(name) < 0 && "animation parameter added twice");
    params_.push_back({std::move(name), AnimParamKind::Integer, defaultValue});
}

void AnimatorController::AddTrigger(std::string name) {
    assert(ParamIndex(name) < 0 && "animation parameter added twice");
    params_.push_back({std::move(name), AnimParamKind::Trigger, 0});
}

int AnimatorController::ParamIndex(std::string_view name) const {
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return int(i);
    return -1;
}

// The order of adding is the stacking order: the first layer is the base and later ones go on top.
int AnimatorController::AddLayer(std::string name, LayerBlend blend, float defaultWeight) {
    AnimLayer layer;
    layer.name = std::move(name);
    layer.blend = blend;
    layer.defaultWeight = defaultWeight;
    layers_.push_back(std::move(layer));
    return int(layers_.size()) - 1;
}

int AnimatorController::AddState(int layer, AnimStateDesc state) {
    assert(layer >= 0 && layer < int(layers_.size()) && "no such animation layer");
    auto& states = layers_[size_t(layer)].states;
    // Animator divides by the length, so zero or a negative value becomes 1 second.
    if (state.length <= 0.0f) state.length = 1.0f;
    states.push_back(std::move(state));
    return int(states.size()) - 1;
}

void AnimatorController::AddTransition(int layer, AnimTransitionDesc transition) {
    assert(layer >= 0 && layer < int(layers_.size()) && "no such animation layer");
    AnimLayer& l = layers_[size_t(layer)];
    assert(transition.to >= 0 && transition.to < int(l.states.size()) && "transition to no such state");
    AnimLayer::Transition t;
    for (const AnimCondition& c : transition.conditions) {
        int p = ParamIndex(c.parameter);
        if (p < 0) Log::Error("animation: a transition of layer \"" + l.name + "\" tests the unknown parameter \"" + c.parameter + "\"; it never fires");
        else if ((params_[size_t(p)].kind == AnimParamKind::Trigger) != (c.test == AnimTest::Trigger)) {
            Log::Error("animation: parameter \"" + c.parameter + "\" is tested as the wrong kind in layer \"" + l.name + "\"; it never fires");
            p = -1;
        }
        // One entry is pushed per condition, bad ones included, because Animator::Holds reads
        // params and conditions with the same index.
        t.params.push_back(p);
    }
    // Moved only after the loop, which still reads the conditions.
    t.desc = std::move(transition);
    l.transitions.push_back(std::move(t));
}

// The layer is range-checked here, so Animator can pass on a caller's layer as it is. Of two
// states with one name, the first is found.
int AnimatorController::StateIndex(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(layers_.size())) return -1;
    const auto& states = layers_[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

} // namespace engine
