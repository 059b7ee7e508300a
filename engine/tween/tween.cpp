/*
 * Keeps running moves and fades in one shared list and steps them by the frame time. Each starter
 * reads the target's present value, captures it with the goal in a closure and hands that to Add,
 * which appends the entry. Update feeds each live closure its progress, fires the completion
 * callback at the end and then sweeps out dead entries.
 */
#include "engine/tween/tween.h"

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {
namespace {
struct Tween {
    unsigned long long id;
    // Expires with the owner. The closures hold raw target pointers, so Update tests this before
    // calling apply.
    std::weak_ptr<const int> life;
    float duration;
    float elapsed = 0;
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> onComplete;
    bool alive = true;
};

std::vector<Tween>& All() {
    static std::vector<Tween> tweens;
    return tweens;
}
// Ids start at 1, so killing a default TweenId, whose value is 0, matches nothing.
unsigned long long g_next = 1;
bool g_updating = false;  // Update is walking the list: removals only mark, Update sweeps

TweenId Add(const Component* owner, float seconds, std::function<void(float)> apply, std::function<void()> done) {
    Tween t{g_next++, owner->LifeToken(), std::max(seconds, 0.0f), 0, std::move(apply), std::move(done)};
    All().push_back(std::move(t));
    return TweenId{All().back().id};
}
} // namespace

TweenId Tweens::MoveAnchored(RectTransform* target, glm::vec2 to, float seconds, std::function<void()> onComplete) {
    const glm::vec2 from = target->anchoredPosition;
    return Add(target, seconds, [target, from, to](float k) { target->anchoredPosition = from + (to - from) * k; },
               std::move(onComplete));
}

TweenId Tweens::Fade(CanvasGroup* target, float to, float seconds, std::function<void()> onComplete) {
    const float from = target->alpha;
    return Add(target, seconds, [target, from, to](float k) { target->alpha = from + (to - from) * k; },
               std::move(onComplete));
}

TweenId Tweens::MoveWorld(Transform* target, const Component* lifeOwner, glm::vec3 to, float seconds,
                          std::function<void()> onComplete) {
    const glm::vec3 from = target->Position();
    return Add(lifeOwner, seconds, [target, from, to](float k) { target->SetPosition(from + (to - from) * k); },
               std::move(onComplete));
}

// A killed tween stops where it is and its onComplete is not called; an unknown id changes
// nothing.
void Tweens::Kill(TweenId id) {
    for (Tween& t : All())
        if (t.id == id.value) t.alive = false;
}

void Tweens::KillAll() {
    // Clearing during an update would destroy the closure that is running and the entries still to
    // be visited.
    if (!g_updating) { All().clear(); return; }
    for (Tween& t : All()) t.alive = false;
}

size_t Tweens::Count() {
    return size_t(std::count_if(All().begin(), All().end(), [](const Tween& t) { return t.alive; }));
}

void Tweens::Update(float dt) {
    // Callbacks may start new tweens; those wait for the next frame.
    const size_t n = All().size();
    g_updating = true;
    for (size_t i = 0; i < n; ++i) {
        Tween& t = All()[i];
        if (!t.alive) continue;
        if (t.life.expired()) { t.alive = false; continue; }
        t.elapsed += dt;
        // Progress is linear: 1 second into a 4 second tween gives 0.25. A zero duration finishes
        // on its first update instead of dividing by zero.
        const float k = t.duration <= 0 ? 1.0f : std::min(t.elapsed / t.duration, 1.0f);
        t.apply(k);
        if (k >= 1.0f) {
            t.alive = false;
            // Moved to a local first, because the callback may start tweens, and a growing vector
            // would relocate the function being run.
            if (auto done = std::move(All()[i].onComplete)) done();
        }
    }
    g_updating = false;
    std::erase_if(All(), [](const Tween& t) { return !t.alive; });
}

} // namespace engine
