#include "engine/core/scene.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {
namespace {
// Live scenes, oldest first; the accessors search the newest. A list rather than a single
// "previous" link so that scenes may end in any order without leaving a dangling current.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
// The routine being resumed, so that its awaiters can record their wait.
Scene* g_runningScene = nullptr;
size_t g_runningIndex = 0;
unsigned long long g_waitSeq = 1;
constexpr double kTimeEpsilon = 1e-6;
std::function<void()>& LifecycleHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void Scene::SetLifecycleHook(std::function<void()> hook) { LifecycleHook() = std::move(hook); }

namespace detail {
void SuspendCurrent(stdx::coroutine_handle<> h, WaitKind kind, float seconds) {
    assert(g_runningScene && "a routine waited outside StartRoutine");
    auto& e = g_runningScene->routines_[g_runningIndex];
    e.resume = h;
    e.wait = kind;
    e.resumeAt = Time::TimeSinceStart() + double(seconds);
    e.frameStamp = Time::FrameCount();
    e.waitSeq = g_waitSeq++;
}
} // namespace detail

Scene::Scene() { LiveScenes().push_back(this); }

Scene::~Scene() {
    Clear();
    std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

void Scene::Load(Builder builder) {
    builder_ = std::move(builder);
    Reload();
}

void Scene::Reload() {
    reloadRequested_ = false;
    Clear();
    if (!builder_) return;
    try {
        BuildScope scope(*this);
        builder_(*this);
    } catch (...) {
        Clear();
        throw;
    }
}

void Scene::Clear() {
    clearing_ = true;
    while (!roots_.empty()) DestroyObjectNow(roots_.back().get());
    // Destructors in a frame may stop or start routines: free from a list of their own.
    std::vector<RoutineEntry> doomed;
    doomed.swap(routines_);
    for (auto& r : doomed)
        if (r.root) std::exchange(r.root, {}).destroy();
    delayed_.clear();
    components_.clear();
    for (auto& list : passes_) list.clear();
    holes_ = 0;
    pendingCreate_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    clearing_ = false;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = owned.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->activeInHierarchy_ = p.activeInHierarchy_;
        p.children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return raw;
}

GameObject* Scene::Instantiate(const Template& tmpl, Transform* parent) {
    GameObject* object = nullptr;
    {
        BuildScope scope(*this);
        object = CreateObject(tmpl.name, parent);
        if (tmpl.build) tmpl.build(*object);
    }
    return object;
}

void Scene::EndBuild(bool failed) {
    if (--buildDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingCreate_);
    if (failed) return;
    // A creation step may destroy objects whose components are still in the batch; the scene
    // clears their slots (ForgetComponent), so the batch is visible to it while it runs.
    creating_.push_back(&batch);
    for (size_t i = 0; i < batch.size(); ++i)
        if (Component* c = batch[i]) CreateComponent(c);
    creating_.pop_back();
}

void Scene::OnComponentAttached(Component* c, unsigned steps) {
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    for (int p = 0; p < kPassCount; ++p) {
        if (!(steps & (1u << p))) continue;
        c->passSlot_[p] = passes_[p].size();
        passes_[p].push_back(c);
    }
    if (buildDepth_ > 0) pendingCreate_.push_back(c);
    else CreateComponent(c);
}

void Scene::CreateComponent(Component* c) {
    // The steps may destroy the component's own object at once; the token tells.
    const std::weak_ptr<const int> life = c->LifeToken();
    c->created_ = true;
    c->OnCreate();
    if (life.expired() || c->destroyed_) return;
    if (!c->IsActiveAndEnabled()) return;  // queued for its start when it is shown
    c->OnEnable();
    if (life.expired() || c->destroyed_) return;
    QueueStart(c);
}

void Scene::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_ || c->destroyed_ || !c->created_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(c);
}

std::unique_ptr<GameObject> Scene::TakeFromTree(GameObject& object) {
    Transform& t = object.transform_;
    if (t.parent_) std::erase(t.parent_->children_, &t);
    auto& list = t.parent_ ? t.parent_->owner_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Scene::Reparent(GameObject& object, GameObject* newParent) {
    Transform& t = object.transform_;
    std::unique_ptr<GameObject> owned = TakeFromTree(object);
    t.parent_ = newParent ? &newParent->transform_ : nullptr;
    if (newParent) {
        newParent->transform_.children_.push_back(&t);
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    std::vector<GameObject*> changed;
    object.RefreshActiveInHierarchy(!newParent || newParent->activeInHierarchy_, changed);
    OnActivationChanged(changed);
}

void Scene::OnActivationChanged(const std::vector<GameObject*>& changed) {
    for (GameObject* o : changed) {
        // By index and up to the count at entry: a step may add components to the object,
        // and those were enabled when they were created.
        for (size_t i = 0, n = o->components_.size(); i < n && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->created_ || !c->enabled_ || c->destroyed_) continue;
            if (o->activeInHierarchy_) {
                c->OnEnable();
                QueueStart(c);
            } else {
                StopRoutines(c, {}, true);
                c->OnDisable();
            }
        }
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->queuedForDestroy_) return;
    object->queuedForDestroy_ = true;
    destroyQueue_.push_back(object);
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    // An ancestor of an object being destroyed right now (one of its OnDestroy steps asks) goes
    // at the end of the frame instead: freeing it would free the object under its own teardown.
    for (const GameObject* going : destroying_)
        for (const Transform* t = going->transform_.parent_; t; t = t->parent_)
            if (t->owner_ == object) { Destroy(object); return; }
    DestroyObjectNow(object);
}

void Scene::DestroyObjectNow(GameObject* object) {
    destroying_.push_back(object);
    // Tell every component below first, then free the subtree in one go.
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto& child : subtree[i]->children_) subtree.push_back(child.get());
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        if (o->queuedForDestroy_) std::replace(destroyQueue_.begin(), destroyQueue_.end(), o, (GameObject*)nullptr);
    }
    for (GameObject* o : subtree) {
        // By index: an OnDestroy may add a component to an object that is going anyway.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (c->created_ && !clearing_ && c->enabled_ && o->activeInHierarchy_) c->OnDisable();
            c->destroyed_ = true;
            if (c->created_) c->OnDestroy();
            ForgetComponent(c);
        }
    }
    TakeFromTree(*object).reset();  // frees the subtree
    destroying_.pop_back();
}

void Scene::ForgetComponent(Component* c) {
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
        components_[c->sceneIndex_] = nullptr;
        ++holes_;
    }
    for (int p = 0; p < kPassCount; ++p)
        if (c->passSlot_[p] < passes_[p].size() && passes_[p][c->passSlot_[p]] == c) passes_[p][c->passSlot_[p]] = nullptr;
    std::erase(pendingCreate_, c);
    for (std::vector<Component*>* batch : creating_) std::replace(batch->begin(), batch->end(), c, (Component*)nullptr);
    // Cleared, not erased: RunStarts may be walking the list.
    if (c->startQueued_) std::replace(pendingStart_.begin(), pendingStart_.end(), c, (Component*)nullptr);
    for (auto& d : delayed_)
        if (d.owner == c) d.alive = false;
    StopRoutines(c, {}, true);
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* t = root->transform_.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

Component* Scene::FindActiveComponent(bool (*matches)(const Component*)) const {
    for (Component* c : components_)
        if (c && !c->destroyed_ && c->IsActiveAndEnabled() && matches(c)) return c;
    return nullptr;
}

namespace detail {
Component* FindInCurrentScene(bool (*matches)(const Component*)) {
    const Scene* scene = Scene::Current();
    return scene ? scene->FindActiveComponent(matches) : nullptr;
}
} // namespace detail

size_t Scene::ComponentCount() const {
    return size_t(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c != nullptr; }));
}

template <class F>
void Scene::ForEachLive(Pass pass, F&& f) {
    // Components added during the walk wait for the next pass.
    const std::vector<Component*>& list = passes_[pass];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && !c->destroyed_ && c->IsActiveAndEnabled()) f(c);
    }
}

void Scene::RunStarts() {
    // Only components active in the hierarchy are queued (at creation or when shown), so hidden
    // ones cost nothing per frame. A start step may queue more; they start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_[i] = nullptr;
        c->startQueued_ = false;
        // Hidden again since it was queued: it is queued anew when shown.
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->OnStart();
    }
    pendingStart_.clear();
}

void Scene::RunPhysicsStep() {
    ForEachLive(kPhysicsPass, [](Component* c) { c->OnPhysicsStep(); });
    ResumeWaiting(WaitKind::PhysicsStep);
}

void Scene::RunUpdates() { ForEachLive(kUpdatePass, [](Component* c) { c->OnUpdate(); }); }
void Scene::RunLateUpdates() { ForEachLive(kLatePass, [](Component* c) { c->OnLateUpdate(); }); }

void Scene::RunTimers() {
    ResumeWaiting(WaitKind::NextFrame);
    ResumeWaiting(WaitKind::Seconds);

    const double now = Time::TimeSinceStart() + kTimeEpsilon;
    std::vector<std::pair<double, unsigned long long>> due;
    for (const auto& d : delayed_)
        if (d.alive && d.due <= now) due.emplace_back(d.due, d.seq);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const unsigned long long seq = entry.second;
        auto it = std::find_if(delayed_.begin(), delayed_.end(), [seq](const DelayedCall& d) { return d.seq == seq; });
        if (it == delayed_.end() || !it->alive) continue;  // cancelled by an earlier call
        it->alive = false;
        auto fn = std::move(it->fn);
        fn();
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return !d.alive; });
}

void Scene::RunEndOfFrame() { ResumeWaiting(WaitKind::EndOfFrame); }

void Scene::RunDeferredDestroy() {
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i]) DestroyObjectNow(o);
    destroyQueue_.clear();
    // Sweep the holes left by destroyed components and finished routines.
    if (holes_ > 0) {
        size_t w = 0;
        for (size_t r = 0; r < components_.size(); ++r) {
            if (!components_[r]) continue;
            components_[r]->sceneIndex_ = w;
            components_[w++] = components_[r];
        }
        components_.resize(w);
        for (int p = 0; p < kPassCount; ++p) {
            std::vector<Component*>& list = passes_[p];
            size_t k = 0;
            for (size_t r = 0; r < list.size(); ++r) {
                if (!list[r]) continue;
                list[r]->passSlot_[p] = k;
                list[k++] = list[r];
            }
            list.resize(k);
        }
        holes_ = 0;
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.alive; });
}

void Scene::AddDelayedCall(Component* owner, std::string name, float seconds, std::function<void()> fn) {
    delayed_.push_back({owner, std::move(name), Time::TimeSinceStart() + double(seconds), nextSeq_++, std::move(fn), true});
}

void Scene::CancelDelayedCalls(Component* owner, std::string_view name, bool all) {
    for (auto& d : delayed_)
        if (d.owner == owner && (all || d.name == name)) d.alive = false;
}

bool Scene::HasDelayedCall(const Component* owner, std::string_view name) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const DelayedCall& d) { return d.alive && d.owner == owner && d.name == name; });
}

RoutineId Scene::AddRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    RoutineEntry e;
    e.owner = owner;
    e.id = nextSeq_++;
    e.root = routine.Release();
    e.resume = e.root;
    routines_.push_back(e);
    const RoutineId id{e.id};
    ResumeRoutine(routines_.size() - 1);
    return id;
}

void Scene::ResumeRoutine(size_t index) {
    Scene* prevScene = g_runningScene;
    const size_t prevIndex = g_runningIndex;
    g_runningScene = this;
    g_runningIndex = index;
    stdx::coroutine_handle<> h = routines_[index].resume;
    routines_[index].wait = WaitKind::None;
    routines_[index].running = true;
    h.resume();
    routines_[index].running = false;
    g_runningScene = prevScene;
    g_runningIndex = prevIndex;

    RoutineEntry& e = routines_[index];
    if (e.root.done() || !e.alive) {
        e.alive = false;
        // Taken out first: the frame's destructors may start routines and move the list.
        if (auto root = std::exchange(e.root, {})) root.destroy();
    } else if (e.wait == WaitKind::None) {
        e.wait = WaitKind::NextFrame;  // a foreign awaitable: poll it again next frame
        e.frameStamp = Time::FrameCount();
    }
}

void Scene::ResumeWaiting(WaitKind kind) {
    const unsigned long long passSeq = g_waitSeq;
    const long long frame = Time::FrameCount();
    const double now = Time::TimeSinceStart() + kTimeEpsilon;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        const RoutineEntry& e = routines_[i];
        if (!e.alive || e.wait != kind || e.waitSeq >= passSeq) continue;
        if ((kind == WaitKind::NextFrame || kind == WaitKind::Seconds) && e.frameStamp >= frame) continue;
        if (kind == WaitKind::Seconds && e.resumeAt > now) continue;
        ResumeRoutine(i);
    }
}

void Scene::StopRoutines(Component* owner, RoutineId id, bool all) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.alive || e.owner != owner || (!all && e.id != id.value)) continue;
        e.alive = false;
        // A routine cannot free its own frame while it runs; it is freed when it yields.
        // Taken out first: the frame's destructors may start routines and move the list.
        if (!e.running && e.root) std::exchange(e.root, {}).destroy();
    }
}

void Scene::BroadcastPause(bool paused) {
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; c && c->created_ && c->IsActiveAndEnabled()) c->OnApplicationPause(paused);
    if (paused && LifecycleHook()) LifecycleHook()();
}

void Scene::BroadcastQuit() {
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; c && c->created_ && c->IsActiveAndEnabled()) c->OnApplicationQuit();
    if (LifecycleHook()) LifecycleHook()();
}

} // namespace engine
