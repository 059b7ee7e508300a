/*
 * Covers layout in canvas units, widget state, the walk over the UI tree and pointer handling.
 * WalkUi visits active elements in draw order with the group state gathered on the way down; hit
 * testing runs on that walk and keeps the last match as the topmost. Buttons and sliders both rely
 * on that test, which also asks RectMask whether the point is clipped. UiEvents::Process remembers
 * the pressed button from the press to the release, so it has to run in both frames.
 */
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_walk.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---- layout ----

float Canvas::ScaleFactor() {
    const float sx = float(Screen::Width()) / kReferenceWidth;
    const float sy = float(Screen::Height()) / kReferenceHeight;
    // The smaller ratio lets the whole reference area fit: a screen twice the reference width and
    // three times its height scales by 2, leaving a canvas 1.5 reference heights tall. A screen of
    // size 0 falls back to 1, as Size divides by this.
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
    // A parent without a RectTransform is not looked past: the element is then placed against the
    // whole canvas.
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
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    // Value and visuals are set before the event, so listeners see the new state, and one that
    // sets the same value again stops at the test above.
    value_ = v;
    UpdateVisuals();
    onValueChanged.Raise(v);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        fillRect->anchorMax = {t, 1.0f};
        fillRect->anchoredPosition = {0.0f, 0.0f};
        fillRect->sizeDelta = {0.0f, 0.0f};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, 0.5f};
        handleRect->anchorMax = {t, 0.5f};
        handleRect->anchoredPosition = {0.0f, 0.0f};
    }
}

void Slider::OnUpdate() {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float x = Canvas::ScreenToCanvas(Input::PointerPosition()).x;
    if (Input::PointerPressed() && interactable) {
        // The hit may be the fill or the handle, so the slider is looked for upward from it; an
        // element lying on top takes the press instead.
        GameObject* target = UiEvents::TargetAt(gameObject().scene(), Input::PointerPosition());
        dragging_ = target && target->GetComponentInParent<Slider>() == this;
        moved_ = false;
        pressX_ = x;
    }
    // Stays set until the next press: a finger that strays past the slop and returns is still a
    // drag, not a tap.
    if (dragging_ && std::abs(x - pressX_) > kTapSlop) moved_ = true;
    if (dragging_ && interactable && (!tapClicks || moved_) && (Input::PointerHeld() || Input::PointerReleased())) {
        const Rect r = rt->CanvasRect();
        // For a slider at x 100, 200 wide, a pointer at 150 gives 0.25; over a range of 0 to 10
        // that is 2.5, rounded to 3 with wholeNumbers.
        const float t = r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
        SetValue(minValue + (maxValue - minValue) * t);  // SetValue snaps whole numbers
    }
    if (dragging_ && tapClicks && !moved_ && interactable && Input::PointerReleased()) {
        dragging_ = false;
        onClick.Raise();
    }
    if (!Input::PointerHeld()) dragging_ = false;
}

// ---- the walk ----

namespace {
// The visit state is passed by value, so a group affects its own subtree and not its siblings;
// nested alphas multiply, 0.5 inside 0.5 giving 0.25.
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

// Canvases are gathered first, then sorted by sortingOrder, then walked one after another. The
// lists hold plain pointers, so a visit must not destroy objects still to be walked.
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
    // Pushed in reverse because the stack pops from the back: the first root comes out first,
    // which gives the scene order that ties keep.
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
        // Each canvas starts with full alpha and both flags on, so groups above a nested canvas do
        // not reach it.
        WalkTree(*c, UiVisit{c, canvas, 1.0f, true, true}, visit);
    }
}

// ---- events ----

namespace {
struct Hit {
    GameObject* object = nullptr;
    bool interactable = false;
};

// An element in a group that is not interactable still becomes the hit and hides what lies under
// it; one in a group with blocksRaycasts off lets the pointer through.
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
        if (!RectMask::Visible(*v.object, p)) return;  // clipped away by a scroll view
        hit = Hit{v.object, v.interactable};  // later in draw order is on top
    });
    return hit;
}

// A press on a child graphic, such as a label, finds the button above it. The hit's flag comes
// from canvas groups; the button's own is tested separately.
Button* OwningButton(const Hit& hit) {
    if (!hit.object || !hit.interactable) return nullptr;
    Button* b = hit.object->GetComponentInParent<Button>();
    if (!b || !b->interactable || !b->IsActiveAndEnabled()) return nullptr;
    return b;
}
} // namespace

Button* UiEvents::ButtonAt(Scene& scene, glm::vec2 screen) { return OwningButton(TopmostAt(scene, screen)); }

GameObject* UiEvents::TargetAt(Scene& scene, glm::vec2 screen) {
    const Hit hit = TopmostAt(scene, screen);
    return hit.interactable ? hit.object : nullptr;
}

bool RectMask::ClipRectFor(const GameObject& object, Rect& clip) {
    bool clipped = false;
    // Starts at the object itself, so its own mask counts too, and ends at the nearest canvas.
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        if (o.GetComponent<RectMask>() && o.GetComponent<RectMask>()->enabled())
            if (const auto* rt = o.GetComponent<RectTransform>()) {
                const Rect r = rt->CanvasRect();
                if (!clipped) {
                    clip = r;
                    clipped = true;
                } else {
                    const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
                    const float x1 = std::min(clip.x + clip.w, r.x + r.w), y1 = std::min(clip.y + clip.h, r.y + r.h);
                    // Masks over x 0 to 100 and 60 to 160 leave x 60, width 40. Masks that do not
                    // meet give a width of 0 rather than a negative one.
                    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
            }
        if (o.GetComponent<Canvas>()) break;
    }
    return clipped;
}

bool RectMask::Visible(const GameObject& object, glm::vec2 p) {
    Rect clip;
    return !ClipRectFor(object, clip) || clip.Contains(p);
}

void UiEvents::Process(Scene& scene) {
    if (Input::PointerPressed()) {
        const Hit hit = TopmostAt(scene, Input::PointerPosition());
        pressOnUi_ = hit.object != nullptr;
        clickCancelled_ = false;
        pressed_ = OwningButton(hit);
        // The release uses the button only while this token lives, as the object may be destroyed
        // while the pointer is held.
        pressedLife_ = pressed_ ? pressed_->LifeToken() : std::weak_ptr<const int>{};
        if (pressed_) pressed_->onPointerDown.Raise(pressed_);
    }
    // Between a button's press and its release, so a drag that begins in this frame cancels the
    // click of the button it started on.
    PointerEvents::Process(scene);
    if (Input::PointerReleased()) {
        Button* b = pressedLife_.expired() ? nullptr : pressed_;
        pressed_ = nullptr;
        if (b && b->IsActiveAndEnabled()) {
            b->onPointerUp.Raise(b);
            // Tested again because an onPointerUp handler may have switched the button off. The
            // release must also land on the same button, so sliding off it gives no click.
            if (!clickCancelled_ && b->IsActiveAndEnabled() && ButtonAt(scene, Input::PointerPosition()) == b) b->onClick.Raise(b);
        }
    }
}

void UiEvents::Reset() {
    // pressedLife_ can stay as it is: with pressed_ null, a release finds no button whatever the
    // token says.
    pressed_ = nullptr;
    pressOnUi_ = false;
    clickCancelled_ = false;
    PointerEvents::Reset();
}

} // namespace engine
