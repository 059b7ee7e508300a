#include "engine/ui/ui_walk.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

namespace {
void WalkTree(GameObject& o, UiVisit v, const std::function<void(const UiVisit&)>& visit) {
    if (!o.ActiveInHierarchy()) return;
    v.object = &o;
    if (const auto* g = o.GetComponent<CanvasGroup>()) {
        v.alpha *= g->alpha;
        v.interactable = v.interactable && g->interactable;
        v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    }
    visit(v);
    for (Transform* child : o.transform().Children()) {
        GameObject& c = child->gameObject();
        if (c.GetComponent<Canvas>()) continue;  // a nested canvas is walked on its own
        WalkTree(c, v, visit);
    }
}
} // namespace

void WalkUi(Scene& scene, const std::function<void(const UiVisit&)>& visit) {
    // The renderer walks every frame: an outermost walk reuses its lists so an idle frame does
    // not allocate. A walk started from inside a visit gets lists of its own.
    static int depth = 0;
    static std::vector<GameObject*> sharedCanvases, sharedStack;
    std::vector<GameObject*> ownCanvases, ownStack;
    std::vector<GameObject*>& canvases = depth == 0 ? sharedCanvases : ownCanvases;
    std::vector<GameObject*>& stack = depth == 0 ? sharedStack : ownStack;
    canvases.clear();
    stack.clear();
    struct DepthGuard {
        DepthGuard() { ++depth; }
        ~DepthGuard() { --depth; }
    } guard;
    for (auto it = scene.Roots().rbegin(); it != scene.Roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (o->GetComponent<Canvas>()) canvases.push_back(o);
        const auto& kids = o->transform().Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    // Insertion sort: stable (ties keep scene order) without std::stable_sort's scratch buffer.
    auto order = [](GameObject* o) { return o->GetComponent<Canvas>()->sortingOrder; };
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && order(canvases[j]) < order(canvases[j - 1]); --j) std::swap(canvases[j], canvases[j - 1]);
    for (GameObject* c : canvases) {
        auto* canvas = c->GetComponent<Canvas>();
        if (!canvas->enabled()) continue;
        WalkTree(*c, UiVisit{c, canvas, 1.0f, true, true}, visit);
    }
}

} // namespace engine
