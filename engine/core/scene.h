// engine/core/scene.h — the loaded scene: owns the object tree and runs the component steps,
// delayed calls, routines and deferred destruction for the frame loop.
// Tree changes during a walk are safe: new components wait for the next pass of a step,
// destroyed ones are skipped and swept at the end of the frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the accessors search: the most recently constructed one that is still alive.
    static Scene* Current();

    // Clears the scene and builds it anew: every creation step of the build runs before any
    // start step. Keeps the builder for Reload.
    void Load(Builder builder);
    // Asks for the scene to be rebuilt from its builder at the end of the frame.
    void RequestReload() { reloadRequested_ = true; }
    bool ReloadRequested() const { return reloadRequested_; }
    void Reload();
    void Clear();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);

    // Scope in which creation steps are held back until the outermost scope ends.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(scene), exceptions_(std::uncaught_exceptions()) { ++scene_.buildDepth_; }
        // A build that throws runs no creation step: the caller clears the half-built scene.
        ~BuildScope() { scene_.EndBuild(std::uncaught_exceptions() > exceptions_); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
        int exceptions_;
    };

    // Destroy takes effect at the end of the frame: the object stays reachable until then.
    void Destroy(GameObject* object);
    // At once, with its subtree. Asked from an OnDestroy for an ancestor of the object being
    // destroyed, it waits for the end of the frame like Destroy.
    void DestroyImmediate(GameObject* object);

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // "a/b/c" from the roots. Includes inactive objects.
    GameObject* Find(std::string_view path) const;

    // The one active and enabled component of a class, or null.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_)
            if (c && !c->destroyed_ && c->IsActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Also returns components of inactive objects.
    template <class T>
    T* FindObjectOfTypeIncludingInactive() const {
        for (Component* c : components_)
            if (c && !c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // The first active and enabled component that `matches` accepts, or null.
    Component* FindActiveComponent(bool (*matches)(const Component*)) const;
    size_t ComponentCount() const;

    // Frame steps, called by the frame loop in its order.
    void RunStarts();
    void RunPhysicsStep();
    void RunUpdates();
    void RunTimers();  // routines waiting a frame or seconds, then due delayed calls
    void RunLateUpdates();
    void RunEndOfFrame();
    void RunDeferredDestroy();
    // The application's pause, resume and quit. After a pause or quit has been told to every
    // component, the lifecycle hook runs (the app makes the save store durable there).
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    static void SetLifecycleHook(std::function<void()> hook);

    // Called by Component and GameObject. steps: the per-frame steps the component overrides, one
    // bit per Pass (GameObject::StepsOverriddenBy).
    void OnComponentAttached(Component* c, unsigned steps);
    // Queues a created, unstarted component that is active and enabled for the next start pass.
    void QueueStart(Component* c);
    void Reparent(GameObject& object, GameObject* newParent);
    void OnActivationChanged(const std::vector<GameObject*>& changed);
    void AddDelayedCall(Component* owner, std::string name, float seconds, std::function<void()> fn);
    void CancelDelayedCalls(Component* owner, std::string_view name, bool all);
    bool HasDelayedCall(const Component* owner, std::string_view name) const;
    RoutineId AddRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner, RoutineId id, bool all);

private:
    struct DelayedCall {
        Component* owner;
        std::string name;
        double due;
        unsigned long long seq;
        std::function<void()> fn;
        bool alive;
    };
    struct RoutineEntry {
        Component* owner;
        unsigned long long id;
        Routine::Handle root;
        stdx::coroutine_handle<> resume;  // innermost suspended frame
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        long long frameStamp = 0;
        unsigned long long waitSeq = 0;  // order of registration; a pass resumes only older waits
        bool alive = true;
        bool running = false;
    };
    friend void detail::SuspendCurrent(stdx::coroutine_handle<> h, WaitKind kind, float seconds);

    void EndBuild(bool failed = false);
    void CreateComponent(Component* c);
    void ResumeRoutine(size_t index);
    void ResumeWaiting(WaitKind kind);
    void DestroyObjectNow(GameObject* object);
    // Unlinks the object from its parent (or the roots) and hands over its ownership.
    std::unique_ptr<GameObject> TakeFromTree(GameObject& object);
    void ForgetComponent(Component* c);
    // The per-frame steps, each with the list of the components whose step is not the empty
    // default: a pass walks only those, in creation order like the component list.
    enum Pass { kPhysicsPass, kUpdatePass, kLatePass, kPassCount };
    template <class F>
    void ForEachLive(Pass pass, F&& f);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t holes_ = 0;                     // null slots in components_, swept at the end of the frame
    std::vector<Component*> passes_[kPassCount];  // by Pass; null where destroyed, swept with components_
    std::vector<Component*> pendingCreate_;
    std::vector<Component*> pendingStart_;                 // null where destroyed since queued
    std::vector<std::vector<Component*>*> creating_;       // batches whose creation steps are running
    std::vector<DelayedCall> delayed_;
    std::vector<RoutineEntry> routines_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> destroying_;  // roots of the destructions now running (nested by OnDestroy)
    Builder builder_;
    int buildDepth_ = 0;
    bool reloadRequested_ = false;
    bool clearing_ = false;
    unsigned long long nextSeq_ = 1;
};

// Convenience for game code: the loaded scene.
inline Scene& CurrentScene() { return *Scene::Current(); }

} // namespace engine
