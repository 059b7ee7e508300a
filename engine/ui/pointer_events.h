// engine/ui/pointer_events.h — pointer-down, up, click, drag and drop for any UI component, not
// only buttons. A component takes an event by also deriving from its handler interface; each
// event goes to the first component up the parent chain, from the raycast target under the
// pointer (ui_events.h), that handles it and is active and enabled.
//   press:   OnPointerDown on the press target's handler
//   moving:  once the pointer is kDragThreshold canvas units from the press, OnBeginDrag and then
//            OnDrag every frame it moves, on the press target's drag handler; a drag that has a
//            handler cancels the press's click (a button under it gets pointer up, no click)
//   release: OnPointerUp on the down handler; OnPointerClick when not dragged and released over
//            the same click handler; after a drag, OnDrop on the drop handler under the pointer,
//            then OnEndDrag on the drag handler
// Positions and deltas are screen pixels (origin bottom left); divide by Canvas::ScaleFactor()
// for canvas units. Handlers destroyed mid-press are skipped.
//
//   class PumpHandle : public Component, public BeginDragHandler, public DragHandler { ... };
#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;
class Scene;

struct PointerEventData {
    glm::vec2 position{0.0f};       // now
    glm::vec2 delta{0.0f};          // since the previous drag event (or the press)
    glm::vec2 pressPosition{0.0f};  // where the press began
    GameObject* pressTarget = nullptr;    // the raycast target the press landed on (this press only)
    GameObject* currentTarget = nullptr;  // the raycast target under the pointer now, or null
    bool dragging = false;
};

class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData& e) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData& e) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData& e) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(const PointerEventData& e) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void OnDrag(const PointerEventData& e) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void OnEndDrag(const PointerEventData& e) = 0; };
class DropHandler { public: virtual ~DropHandler() = default; virtual void OnDrop(const PointerEventData& e) = 0; };

class PointerEvents {
public:
    static constexpr float kDragThreshold = 8.0f;  // canvas units, as the scroll view's

    // Runs from UiEvents::Process, once per frame.
    static void Process(Scene& scene);
    static bool Dragging();
    static void Reset();
};

} // namespace engine
