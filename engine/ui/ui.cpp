#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_walk.h"

#include <algorithm>

namespace engine {

// ---- layout ----

float Canvas::ScaleFactor() {
    const float sx = float(Screen::Width()) / kReferenceWidth;
    const float sy = float(Screen::Height()) / kReferenceHeight;
    const float s = std::min(sx, sy);
    return s > 0 ? s : 1.0f;
}

glm::vec2 Canvas::Size() { return glm::vec2(float(Screen::Width()), float(Screen::Height())) / ScaleFactor(); }

Rect RectTransform::CanvasRect() const {
    const GameObject& self = gameObject();
    if (self.GetComponent<Canvas>()) {
        const glm::vec2 s = Canvas::Size();
        return {0, 0, s.x, s.y};
    }
    Rect parent{0, 0, Canvas::Size().x, Canvas::Size().y};
    if (const Transform* p = self.transform().Parent())
        if (const auto* prt = p->gameObject().GetComponent<RectTransform>()) parent = prt->CanvasRect();
    const glm::vec2 amin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const glm::vec2 amax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const glm::vec3 scale = self.transform().localScale;
    const glm::vec2 size = (amax - amin + sizeDelta) * glm::vec2(scale.x, scale.y);
    const glm::vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (const auto* g = t->gameObject().GetComponent<CanvasGroup>()) a *= g->alpha;
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return a;
}

bool CanvasGroup::AcceptsInput(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        if (const auto* g = t->gameObject().GetComponent<CanvasGroup>())
            if (!g->interactable || !g->blocksRaycasts) return false;
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return true;
}

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    ++revision_;
}

// ---- buttons ----

void Button::SimulateTap() {
    onPointerDown.Raise(this);
    onPointerUp.Raise(this);
    onClick.Raise(this);
}

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Raise(v);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

// ---- the walk ----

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
    std::vector<GameObject*> canvases;
    std::vector<GameObject*> stack;
    for (auto it = scene.Roots().rbegin(); it != scene.Roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (o->GetComponent<Canvas>()) canvases.push_back(o);
        const auto& kids = o->transform().Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    for (GameObject* c : canvases) {
        auto* canvas = c->GetComponent<Canvas>();
        if (!canvas->enabled()) continue;
        WalkTree(*c, UiVisit{c, canvas, 1.0f, true, true}, visit);
    }
}

// ---- events ----

namespace {
struct Hit {
    GameObject* object = nullptr;
    bool interactable = false;
};

Hit TopmostAt(Scene& scene, glm::vec2 screen) {
    const glm::vec2 p = Canvas::ScreenToCanvas(screen);
    Hit hit;
    WalkUi(scene, [&](const UiVisit& v) {
        const auto* g = v.object->GetComponent<Graphic>();
        if (!g || !g->raycastTarget || !g->enabled()) return;
        // Faded-out and pass-through elements take no input.
        if (!v.blocksRaycasts || v.alpha <= 0.0f) return;
        const auto* rt = v.object->GetComponent<RectTransform>();
        if (!rt || !rt->CanvasRect().Contains(p)) return;
        hit = Hit{v.object, v.interactable};  // later in draw order is on top
    });
    return hit;
}

Button* OwningButton(const Hit& hit) {
    if (!hit.object || !hit.interactable) return nullptr;
    Button* b = hit.object->GetComponentInParent<Button>();
    if (!b || !b->interactable || !b->IsActiveAndEnabled()) return nullptr;
    return b;
}
} // namespace

Button* UiEvents::ButtonAt(Scene& scene, glm::vec2 screen) { return OwningButton(TopmostAt(scene, screen)); }

void UiEvents::Process(Scene& scene) {
    if (Input::PointerPressed()) {
        const Hit hit = TopmostAt(scene, Input::PointerPosition());
        pressOnUi_ = hit.object != nullptr;
        pressed_ = OwningButton(hit);
        pressedLife_ = pressed_ ? pressed_->LifeToken() : std::weak_ptr<const int>{};
        if (pressed_) pressed_->onPointerDown.Raise(pressed_);
    }
    if (Input::PointerReleased()) {
        Button* b = pressedLife_.expired() ? nullptr : pressed_;
        pressed_ = nullptr;
        if (b && b->IsActiveAndEnabled()) {
            b->onPointerUp.Raise(b);
            if (b->IsActiveAndEnabled() && ButtonAt(scene, Input::PointerPosition()) == b) b->onClick.Raise(b);
        }
    }
}

} // namespace engine
