/*
 * Turns a component's requests into calls on its owner's scene, which holds the delayed calls and
 * routines under the component's pointer. The owner must therefore be set before these methods are
 * used.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation or under an inactive object only the flag changes; no step runs.
    if (!created_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        OnEnable();
        owner_->scene().QueueStart(this);
    } else {
        // Disabling stops routines but cancels no delayed calls.
        StopAllRoutines();
        OnDisable();
    }
}

void Component::CallLater(std::string name, float seconds, std::function<void()> fn) {
    if (destroyed_) return;
    owner_->scene().AddDelayedCall(this, std::move(name), seconds, std::move(fn));
}

void Component::CancelCall(std::string_view name) { owner_->scene().CancelDelayedCalls(this, name, false); }
// The final true selects all of this component's calls, so the name is left empty.
void Component::CancelCalls() { owner_->scene().CancelDelayedCalls(this, {}, true); }
bool Component::IsCallPending(std::string_view name) const { return owner_->scene().HasDelayedCall(this, name); }

RoutineId Component::StartRoutine(Routine routine) {
    // Only the object's activity is tested, not enabled_.
    if (destroyed_ || !owner_->ActiveInHierarchy()) return {};  // an inactive object runs no routine
    return owner_->scene().AddRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { owner_->scene().StopRoutines(this, id, false); }
void Component::StopAllRoutines() { owner_->scene().StopRoutines(this, {}, true); }

} // namespace engine
