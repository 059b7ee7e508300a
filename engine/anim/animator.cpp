/*
 * Runs a figure's layered state machine and turns it into local transforms on the bound parts.
 * Setting a parameter records the request, stores the value and at once tries one transition per
 * layer; Evaluate then steps each layer, stacks the shown poses into final_ and writes them over
 * the rest pose. SetController has to come first, because it sizes parts_, values_ and layers_ in
 * the controller's order, and the same indices are used on both sides from then on.
 */
#include "engine/anim/animator.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>

namespace engine {

namespace {
// Searches depth first in child order, so with duplicate names the first match on that walk wins.
// The root itself is not tested.
Transform* FindBelow(const Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->gameObject().Name() == name) return child;
        if (Transform* t = FindBelow(*child, name)) return t;
    }
    return nullptr;
}

// Eases in and out: 0.25 gives 0.0625 * 2.5 = 0.156. The clamp makes a time past the end of a
// blend give exactly 1, so the pose cannot overshoot.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// CurrentStateName returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
} // namespace

// The transforms as they stand at this call become the rest pose, so call it while the figure is
// at rest. A null controller leaves no layers, and the calls that take a layer then do nothing or
// return their fallback. The request history and the names already warned about are kept.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parts_.clear();
    values_.clear();
    layers_.clear();
    evaluated_ = false;
    if (!controller_) return;
    for (const std::string& name : controller_->Parts()) {
        Part p;
        p.transform = FindBelow(transform(), name);
        if (p.transform) {
            p.position = p.transform->localPosition;
            p.rotation = p.transform->localRotation;
            p.scale = p.transform->localScale;
        }
        // Pushed even when the object was not found, so that an index into parts_ stays equal to
        // the controller's part index and the pose index.
        parts_.push_back(p);
    }
    for (const AnimParam& param : controller_->Params()) values_.push_back(param.kind == AnimParamKind::Integer ? param.defaultValue : 0);
    const int n = int(controller_->Parts().size());
    for (const AnimLayer& l : controller_->Layers()) {
        Layer layer;
        // A layer without states gets -1, which stepping, transitions and the final stacking all
        // skip. Otherwise the default is clamped: 5 with three states becomes 2.
        layer.state = l.states.empty() ? -1 : std::clamp(l.defaultState, 0, int(l.states.size()) - 1);
        // layers_ is still empty only for the first layer, which is how the base layer gets full
        // weight. The shown weight starts at its target, so nothing glides in at the start.
        layer.weight = layer.shownWeight = layers_.empty() ? 1.0f : l.defaultWeight;
        layer.from.Resize(n);
        layer.current.Resize(n);
        layer.shown.Resize(n);
        layers_.push_back(std::move(layer));
    }
    final_.Resize(n);
}

Transform* Animator::PartTransform(int part) const {
    return part >= 0 && part < int(parts_.size()) ? parts_[size_t(part)].transform : nullptr;
}

// Returns -1 for an unknown name or when there is no controller, so a result of 0 or more also
// tells the callers that controller_ is set.
int Animator::Param(std::string_view name) const {
    const int i = controller_ ? controller_->ParamIndex(name) : -1;
    if (i < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("animation: " + gameObject().Name() + " has no parameter \"" + std::string(name) + "\"");
    }
    return i;
}

// The ring grows until it holds kRequestHistory entries, then overwrites the oldest. The 65th
// request lands in slot 0 and moves nextRequest_ to 1.
void Animator::Record(AnimRequestKind kind, std::string_view name, int value, float weight) {
    if (requests_.size() < kRequestHistory) requests_.push_back({});
    AnimRequest& r = requests_[nextRequest_];
    nextRequest_ = (nextRequest_ + 1) % kRequestHistory;
    r.frame = Time::FrameCount();
    r.kind = kind;
    r.name.assign(name);
    r.value = value;
    r.weight = weight;
}

std::vector<AnimRequest> Animator::Requests() const {
    std::vector<AnimRequest> out;
    const size_t n = requests_.size();
    // Once the ring is full, the next slot to overwrite is the oldest entry. After 65 requests the
    // copy starts at slot 1 and ends with slot 0.
    const size_t start = n < kRequestHistory ? 0 : nextRequest_;
    for (size_t i = 0; i < n; ++i) out.push_back(requests_[(start + i) % n]);
    return out;
}

std::vector<AnimRequest> Animator::RequestsFor(std::string_view name) const {
    std::vector<AnimRequest> out;
    // Requests() returns a copy, so moving entries out of it leaves the ring intact.
    for (AnimRequest& r : Requests())
        if (r.name == name) out.push_back(std::move(r));
    return out;
}

// Recorded before the name is checked, so requests for unknown parameters show in the history too.
// Setting a trigger by this call changes nothing, as the kind must match.
void Animator::SetInteger(std::string_view name, int value) {
    Record(AnimRequestKind::Integer, name, value, 0);
    const int i = Param(name);
    if (i >= 0 && controller_->Params()[size_t(i)].kind == AnimParamKind::Integer) {
        values_[size_t(i)] = value;
        TakeTransitions();
    }
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Param(name);
    return i >= 0 ? values_[size_t(i)] : 0;
}

// The value stays 1 until a transition consumes it or ResetTrigger clears it, so a trigger that no
// transition can use yet keeps waiting.
void Animator::SetTrigger(std::string_view name) {
    Record(AnimRequestKind::Trigger, name, 1, 0);
    const int i = Param(name);
    if (i >= 0 && controller_->Params()[size_t(i)].kind == AnimParamKind::Trigger) {
        values_[size_t(i)] = 1;
        TakeTransitions();
    }
}

// No transitions are tried here: the one test allowed on a trigger asks for a nonzero value, so
// clearing it cannot make a condition hold.
void Animator::ResetTrigger(std::string_view name) {
    Record(AnimRequestKind::ResetTrigger, name, 0, 0);
    const int i = Param(name);
    if (i >= 0 && controller_->Params()[size_t(i)].kind == AnimParamKind::Trigger) values_[size_t(i)] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = Param(name);
    return i >= 0 && controller_->Params()[size_t(i)].kind == AnimParamKind::Trigger && values_[size_t(i)] != 0;
}

// Asks the controller directly instead of going through Param, so probing for a name logs no
// warning.
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->ParamIndex(name) >= 0; }

// The history keeps the weight as asked, before clamping. Only the target changes here; Step moves
// the shown weight toward it.
void Animator::SetLayerWeight(int layer, float weight) {
    Record(AnimRequestKind::LayerWeight, {}, layer, weight);
    if (layer <= 0 || layer >= LayerCount()) return;  // the base layer always counts fully
    layers_[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[size_t(layer)].weight : 0.0f;
}

// Records only the failed lookup, since the overload taking an index records the successful one.
// Each call thus appears once in the history.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int s = controller_ ? controller_->StateIndex(layer, state) : -1;
    if (s < 0) {
        Record(AnimRequestKind::Play, state, layer, 0.0f);
        Log::Warning("animation: " + gameObject().Name() + " has no state \"" + std::string(state) + "\" in layer " + std::to_string(layer));
        return;
    }
    Play(s, layer, normalizedTime);
}

void Animator::Play(int stateIndex, int layer, float normalizedTime) {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return;
    const auto& states = controller_->Layers()[size_t(layer)].states;
    if (stateIndex < 0 || stateIndex >= int(states.size())) return;
    Record(AnimRequestKind::Play, states[size_t(stateIndex)].name, layer, 0.0f);
    // Half way into a 2 second state starts it at 1 second, and a negative start counts as 0.
    // Enter raises the blend of 0 to the minimum.
    Enter(layers_[size_t(layer)], stateIndex, 0.0f, std::max(normalizedTime, 0.0f) * states[size_t(stateIndex)].length);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    Record(AnimRequestKind::Play, state, layer, seconds);
    const int s = controller_ ? controller_->StateIndex(layer, state) : -1;
    if (s < 0) {
        Log::Warning("animation: " + gameObject().Name() + " has no state \"" + std::string(state) + "\" in layer " + std::to_string(layer));
        return;
    }
    Enter(layers_[size_t(layer)], s, seconds);
}

// The floor keeps blendSeconds above 0, which is what marks a blend as running. Since shown
// changes only in Step, several entries before the next step still glide from the pose last
// displayed.
void Animator::Enter(Layer& layer, int state, float blendSeconds, float startTime) {
    // Glide from what is shown now, mid-glide or not: the pose stays continuous.
    layer.from = layer.shown;
    layer.state = state;
    layer.time = startTime;
    layer.blendTime = 0.0f;
    layer.blendSeconds = std::max(blendSeconds, kMinBlendSeconds);
}

const std::string& Animator::CurrentStateName(int layer) const {
    const int s = CurrentState(layer);
    return s >= 0 ? controller_->Layers()[size_t(layer)].states[size_t(s)].name : kNoState;
}

// Gives -1 both for a layer out of range and for a layer without states.
int Animator::CurrentState(int layer) const { return layer >= 0 && layer < LayerCount() ? layers_[size_t(layer)].state : -1; }
// This time is not wrapped at the state's length, nor held there for a one-shot.
float Animator::StateTime(int layer) const { return layer >= 0 && layer < LayerCount() ? layers_[size_t(layer)].time : 0.0f; }
bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < LayerCount() && layers_[size_t(layer)].blendSeconds > 0.0f; }

// A transition without conditions holds at once. A parameter index of -1, set by AddTransition for
// an unknown name or a wrong kind, makes the whole transition fail.
bool Animator::Holds(const AnimLayer::Transition& t) const {
    for (size_t i = 0; i < t.desc.conditions.size(); ++i) {
        const int p = t.params[i];
        if (p < 0) return false;
        const int v = values_[size_t(p)];
        const AnimCondition& c = t.desc.conditions[i];
        switch (c.test) {
        case AnimTest::Equals: if (v != c.value) return false; break;
        case AnimTest::NotEquals: if (v == c.value) return false; break;
        case AnimTest::Greater: if (v <= c.value) return false; break;
        case AnimTest::Less: if (v >= c.value) return false; break;
        case AnimTest::Trigger: if (v == 0) return false; break;
        }
    }
    return true;
}

// Takes at most one transition for the layer and returns whether it did.
bool Animator::TakeTransition(int index) {
    const AnimLayer& desc = controller_->Layers()[size_t(index)];
    Layer& layer = layers_[size_t(index)];
    if (layer.state < 0) return false;
    // Those from any state first, then the state's own, each list in the order the controller
    // added them; the first that holds is taken.
    const AnimLayer::Transition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const AnimLayer::Transition& t : desc.transitions) {
            if (pass == 0 ? t.desc.from != kAnyState : t.desc.from != layer.state) continue;
            // Without this check, an any-state transition whose integer condition stays true would
            // re-enter its own state on every step and keep its time near 0.
            if (pass == 0 && t.desc.to == layer.state && !t.desc.canTransitionToSelf) continue;
            if (t.desc.exitTime >= 0.0f) {
                const AnimStateDesc& s = desc.states[size_t(layer.state)];
                // Time keeps counting across loops, so an exit time of 2 on a 1.5 second state
                // waits for 3 seconds. AddState keeps the length above 0 for this division.
                if (layer.time / s.length < t.desc.exitTime) continue;
            }
            if (!Holds(t)) continue;
            taken = &t;
            break;
        }
    if (!taken) return false;
    // Triggers are cleared only once the whole transition is chosen, so a failed attempt does not
    // use them up. Holds has already ruled out an index of -1.
    for (size_t i = 0; i < taken->desc.conditions.size(); ++i)
        if (taken->desc.conditions[i].test == AnimTest::Trigger) values_[size_t(taken->params[i])] = 0;
    Enter(layer, taken->desc.to, taken->desc.blendSeconds);
    return true;
}

// Layers go in index order and share the values, so a trigger consumed by a lower layer is already
// unset for the layers above it.
void Animator::TakeTransitions() {
    if (!controller_) return;
    for (int i = 0; i < LayerCount(); ++i) TakeTransition(i);
}

void Animator::Step(int index, float dt) {
    const AnimLayer& desc = controller_->Layers()[size_t(index)];
    Layer& layer = layers_[size_t(index)];
    if (layer.state < 0) return;
    TakeTransition(index);  // one more may be due by time (an exit) or a value set earlier

    // Looked up after TakeTransition, which may have changed the layer's state.
    const AnimStateDesc& state = desc.states[size_t(layer.state)];
    layer.time += dt;
    AnimContext ctx;
    ctx.length = state.length;
    // A 2 second state at 2.5 seconds gives its pose function time 2 and normalized time 1 if it
    // is a one-shot, but 2.5 and 1.25 if it loops. A looping pose function must therefore be
    // periodic by itself.
    ctx.time = state.loop ? layer.time : std::min(layer.time, state.length);
    ctx.normalizedTime = state.loop ? layer.time / state.length : std::min(layer.time / state.length, 1.0f);
    ctx.animator = this;
    layer.current.Clear();
    if (state.pose) state.pose(ctx, layer.current);

    if (layer.blendSeconds > 0.0f && evaluated_) {
        layer.blendTime += dt;
        const float t = layer.blendTime / layer.blendSeconds;
        Pose::Blend(layer.from, layer.current, Smooth(t), layer.shown);
        // The blend ends only after a step at full weight has made shown equal to current, so
        // switching to the plain copy on the next step causes no jump.
        if (t >= 1.0f) layer.blendSeconds = 0.0f;
    } else {
        layer.blendSeconds = 0.0f;
        layer.shown = layer.current;  // same size: no allocation
    }

    // Weights glide at the same pace as a state change.
    const float stepW = evaluated_ ? dt / kMinBlendSeconds : 1.0f;
    if (layer.shownWeight < layer.weight) layer.shownWeight = std::min(layer.weight, layer.shownWeight + stepW);
    else if (layer.shownWeight > layer.weight) layer.shownWeight = std::max(layer.weight, layer.shownWeight - stepW);
}

// All layers step before any are stacked, and evaluated_ is set last, so every layer's first step
// skips its glide.
void Animator::Evaluate(float dt) {
    if (!controller_) return;
    for (int i = 0; i < LayerCount(); ++i) Step(i, dt);
    final_.Clear();
    for (int i = 0; i < LayerCount(); ++i) {
        const Layer& layer = layers_[size_t(i)];
        if (layer.state < 0) continue;
        if (i == 0) final_.Override(layer.shown, 1.0f);
        else if (controller_->Layers()[size_t(i)].blend == LayerBlend::Additive) final_.Add(layer.shown, layer.shownWeight);
        else final_.Override(layer.shown, layer.shownWeight);
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        if (!p.transform) continue;
        const PartPose& o = final_[int(i)];
        // Built from the stored rest values, not the current transform, so offsets do not pile up
        // from frame to frame. A part that no layer wrote returns to rest, and other code's
        // changes to a bound part's local transform are overwritten.
        p.transform->localPosition = p.position + o.position;
        p.transform->localRotation = p.rotation * o.rotation;
        p.transform->localScale = p.scale * o.scale;
    }
    evaluated_ = true;
}

void Animator::OnLateUpdate() { Evaluate(Time::DeltaTime()); }

} // namespace engine
