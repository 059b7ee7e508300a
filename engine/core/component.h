// engine/core/component.h — the base of every behaviour in the scene. The runtime calls the
// virtual steps at fixed moments of the frame (see frame_loop.h); delayed calls and routines
// are scheduled here and die with the component.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Steps, in the order the runtime may call them. OnCreate runs when the component is
    // created (after the whole build, for a scene load or a template); OnStart once, before
    // the first OnUpdate, and only while the object is active in the hierarchy.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    template <class T>
    T* GetComponent() const { return owner_->GetComponent<T>(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy(); }
    bool HasStarted() const { return started_; }

    // Delayed calls by method name. They keep running while the object is inactive and are
    // dropped when the component is destroyed.
    void CallLater(std::string name, float seconds, std::function<void()> fn);
    void CancelCall(std::string_view name);
    void CancelCalls();
    bool IsCallPending(std::string_view name) const;

    // Runs the routine at once up to its first wait; the scheduler resumes it afterwards.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Expires when the component is destroyed; lets events and tweens drop dead listeners.
    std::weak_ptr<const int> LifeToken() const { return life_; }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;  // in the scene's start queue
    bool destroyed_ = false;
    size_t sceneIndex_ = 0;  // slot in the scene's component list
    // Slots in the scene's lists of the components that override OnPhysicsStep, OnUpdate and
    // OnLateUpdate; kNoSlot where the step is the empty default.
    static constexpr size_t kNoSlot = size_t(-1);
    size_t passSlot_[3] = {kNoSlot, kNoSlot, kNoSlot};
};

} // namespace engine
