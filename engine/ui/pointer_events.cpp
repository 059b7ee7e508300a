/*
 * Follows one pointer press from start to end and delivers its events to handler components. The
 * press frame looks up a handler of each kind from the object hit and keeps them in the shared
 * press state; later frames use those same handlers even when the pointer has moved elsewhere.
 * Only the drop handler is looked up at release. Process resets the state when the press ends.
 */
#include "engine/ui/pointer_events.h"

#include "engine/core/component.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_events.h"

#include <memory>

namespace engine {

namespace {

// A handler held across frames: the component behind it may die in the meantime.
template <class H>
struct Held {
    H* handler = nullptr;
    Component* component = nullptr;
    std::weak_ptr<const int> life;
    H* Get() const {
        // The life token is tested before the component is touched, since a dead component's
        // pointer dangles. A disabled one is skipped only while it stays disabled.
        if (!handler || life.expired() || !component->IsActiveAndEnabled()) return nullptr;
        return handler;
    }
};

// Searches from the object up through its parents for the nearest active component with this
// interface. Each kind is searched separately, so a child may take the click while its parent
// takes the drag. A null start gives an empty result.
template <class H>
Held<H> FindHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->Parent())
        for (const auto& c : t->gameObject().Components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) return {h, c.get(), c->LifeToken()};
    return {};
}

struct Press {
    bool active = false;
    bool dragging = false;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    GameObject* target = nullptr;  // compared, never dereferenced after the press frame
    Held<PointerDownHandler> down;
    Held<PointerUpHandler> up;
    Held<PointerClickHandler> click;
    Held<BeginDragHandler> beginDrag;
    Held<DragHandler> drag;
    Held<EndDragHandler> endDrag;
};

Press press;

PointerEventData Data(GameObject* current, glm::vec2 delta) {
    PointerEventData e;
    e.position = Input::PointerPosition();
    e.delta = delta;
    e.pressPosition = press.pressPosition;
    e.pressTarget = press.target;
    e.currentTarget = current;
    e.dragging = press.dragging;
    return e;
}

} // namespace

bool PointerEvents::Dragging() { return press.active && press.dragging; }
void PointerEvents::Reset() { press = Press{}; }

void PointerEvents::Process(Scene& scene) {
    const glm::vec2 pos = Input::PointerPosition();
    if (Input::PointerPressed()) {
        // Drops whatever is left of an earlier press before the new one is recorded.
        press = Press{};
        GameObject* target = UiEvents::TargetAt(scene, pos);
        press.active = target != nullptr;
        press.pressPosition = press.last = pos;
        press.target = target;
        if (target) {
            press.down = FindHandler<PointerDownHandler>(target);
            press.up = FindHandler<PointerUpHandler>(target);
            press.click = FindHandler<PointerClickHandler>(target);
            press.beginDrag = FindHandler<BeginDragHandler>(target);
            press.drag = FindHandler<DragHandler>(target);
            press.endDrag = FindHandler<EndDragHandler>(target);
            if (auto* h = press.down.Get()) h->OnPointerDown(Data(target, {}));
        }
    }
    if (!press.active) return;

    // Without a drag handler the press never becomes a drag, so it can still click however far the
    // pointer moves.
    const bool hasDrag = press.beginDrag.handler || press.drag.handler || press.endDrag.handler;
    if ((Input::PointerHeld() || Input::PointerReleased()) && hasDrag) {
        // Measured in canvas units: at a scale factor of 2 the threshold of 8 is 16 screen pixels.
        if (!press.dragging && glm::length(Canvas::ScreenToCanvas(pos - press.pressPosition)) >= kDragThreshold) {
            press.dragging = true;
            UiEvents::CancelClick();
            if (auto* h = press.beginDrag.Get()) h->OnBeginDrag(Data(UiEvents::TargetAt(scene, pos), {}));
        }
        // The last position is still the press point when the drag begins, so the first OnDrag
        // carries the whole distance moved since the press.
        if (press.dragging && pos != press.last) {
            if (auto* h = press.drag.Get()) h->OnDrag(Data(UiEvents::TargetAt(scene, pos), pos - press.last));
            press.last = pos;
        }
    }

    // A pointer that is no longer held also ends the press, even without a release being reported.
    if (Input::PointerReleased() || !Input::PointerHeld()) {
        GameObject* under = UiEvents::TargetAt(scene, pos);
        const PointerEventData e = Data(under, {});
        if (auto* h = press.up.Get()) h->OnPointerUp(e);
        if (!press.dragging) {
            // Handlers are compared, not the objects hit, so pressing one child of a clickable
            // parent and releasing over another still clicks.
            if (auto* h = press.click.Get(); h && FindHandler<PointerClickHandler>(under).handler == h) h->OnPointerClick(e);
        } else {
            if (auto* h = FindHandler<DropHandler>(under).Get()) h->OnDrop(e);
            if (auto* h = press.endDrag.Get()) h->OnEndDrag(e);
        }
        // Cleared last, so Dragging still reports true inside the drop and end-drag handlers.
        press = Press{};
    }
}

} // namespace engine
