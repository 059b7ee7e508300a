// engine/ui/scroll_view.h — a horizontally paged view: its content object holds the pages side
// by side, a drag moves them under the finger and a release snaps to a page. The pages follow
// the rules of the swipe selector (swipe_track.h), pages being its items: a drag shows at most
// 0.12 of a page past either end, a flick that carries more than half a page past the current one
// turns to the page it predicts, and the view settles on its page, critically damped over 0.3 s.
// The view clips its content to its own rectangle (a RectMask is added at creation).
// It takes the press and the drag through the UI's pointer events (pointer_events.h), so a press
// on a button inside it that turns into a drag moves the pages and clicks nothing.
//
//   auto* view = board->AddComponent<ScrollView>();
//   view->content = contentRect;            // a child of the view
//   view->AddPage(0, page);                 // page becomes content's first child
//   view->SnapToPage(1, false);
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/swipe_track.h"

namespace engine {

class RectTransform;
class Transform;

class ScrollView : public Component, public PointerDownHandler, public PointerUpHandler,
                   public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    RectTransform* content = nullptr;  // child holding the pages; its children are the pages, in order
    Transform* pagination = nullptr;   // optional holder of page markers (scene data)
    bool autoLayout = true;            // pages are laid side by side, each the size of the view
    float pageSpacing = 0.0f;          // canvas units between pages

    Event<int> onPageChanged;          // the page snapped to, when it changes

    int PageCount() const;
    int CurrentPage() const { return track_.currentValue; }
    // Glides (or jumps) to the page, clamped to the pages there are.
    void SnapToPage(int page, bool animate = true);
    void SetTargetPage(int page) { SnapToPage(page, true); }
    // Makes `page` a child of the content at `index` (0..PageCount()) and lays the pages out
    // again; returns the page, or null with an error for a bad index or no content.
    GameObject* AddPage(int index, GameObject* page);
    void LayoutPages();
    float PageWidth() const;           // canvas units from one page to the next
    float ScrollOffset() const { return track_.smoothValue * PageWidth(); }  // how far the content is moved left
    bool IsDragging() const { return dragging_; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;  // the drag's history, or the settle on a page
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    void ApplyOffset();
    void Retarget();  // the track's item size and last item from the pages there are
    void RaiseIfChanged();

    SwipeTrack track_;                  // in pages
    int raisedPage_ = 0;                // the page onPageChanged last told
    glm::vec2 pressPos_{0.0f};          // screen pixels
    bool pressed_ = false;
    bool dragging_ = false;
};

} // namespace engine
