/*
 * Hit-tests the UI through the shared draw-order walk and turns the pointer's press and release
 * into button events. A press stores the button that owns the topmost element, along with a weak
 * life token; the release acts on that button if the token is still alive. The same hit test
 * serves callers that ask what lies under a point without pressing it.
 */
#include "engine/ui/ui_events.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_walk.h"

#include <memory>

namespace engine {

namespace {
struct Hit {
    GameObject* object = nullptr;
    bool interactable = false;
};

// An element that is not interactable is still recorded, so it covers what lies beneath it.
// Callers check the flag and then get null, not the element below.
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

void UiEvents::Process(Scene& scene) {
    if (Input::PointerPressed()) {
        const Hit hit = TopmostAt(scene, Input::PointerPosition());
        pressOnUi_ = hit.object != nullptr;
        clickCancelled_ = false;
        pressed_ = OwningButton(hit);
        // The button may be destroyed while the pointer is held down. The token then expires, and
        // the release never touches the stale raw pointer.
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
            // Pointer-up handlers may have disabled the button, so its state is tested again. A
            // press on one button released over another clicks neither.
            if (!clickCancelled_ && b->IsActiveAndEnabled() && ButtonAt(scene, Input::PointerPosition()) == b) b->onClick.Raise(b);
        }
    }
}

void UiEvents::Reset() {
    pressed_ = nullptr;
    pressOnUi_ = false;
    clickCancelled_ = false;
    PointerEvents::Reset();
}

} // namespace engine
