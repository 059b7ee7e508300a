/*
 * Turns pointer events into the motion of a row of pages. A press refreshes the track's scale and
 * range, a drag feeds it pointer positions in canvas units, and the release lets it pick a page;
 * OnUpdate then settles the shown position on that page. The track holds both the chosen page and
 * the shown position, and ApplyOffset carries the latter to the content.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollView::OnCreate() {
    if (!GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
}

void ScrollView::OnStart() {
    LayoutPages();
    SnapToPage(track_.currentValue, false);
}

int ScrollView::PageCount() const { return content ? content->transform().ChildCount() : 0; }

float ScrollView::PageWidth() const {
    const auto* rt = GetComponent<RectTransform>();
    return (rt ? rt->CanvasRect().w : 0.0f) + pageSpacing;
}

void ScrollView::LayoutPages() {
    if (!content || !autoLayout) return;
    // The content fills the view; each page fills it too, shifted one page width per index.
    content->anchorMin = {0, 0};
    content->anchorMax = {1, 1};
    content->sizeDelta = {0, 0};
    content->anchoredPosition.y = 0;
    const float w = PageWidth();
    const Transform& holder = content->transform();
    // Pages 400 wide with a spacing of 20 land at x 0, 420 and 840. A child without a
    // RectTransform is left alone but still uses up its index, in step with PageCount.
    for (int i = 0; i < holder.ChildCount(); ++i) {
        auto* rt = holder.GetChild(i)->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        rt->anchoredPosition = {w * float(i), 0};
    }
    ApplyOffset();
}

GameObject* ScrollView::AddPage(int index, GameObject* page) {
    if (!content || !page) {
        Log::Error("ui: scroll view \"" + gameObject().Name() + "\" cannot add a page without content and a page object");
        return nullptr;
    }
    if (index < 0 || index > PageCount()) {
        Log::Error("ui: scroll view \"" + gameObject().Name() + "\" has no page slot " + std::to_string(index) +
                   " (pages: " + std::to_string(PageCount()) + ")");
        return nullptr;
    }
    page->transform().SetParent(&content->transform(), false);
    // The index counts among the content's children, so the page has to be one of them first.
    page->transform().SetSiblingIndex(index);
    LayoutPages();
    return page;
}

void ScrollView::Retarget() {
    const float w = PageWidth();
    track_.partFactor = w > 0.0f ? 1.0f / w : 0.0f;
    // Stays at 0 with no pages: SnapToPage clamps to 0..maxValue, and std::clamp needs its bounds
    // in order.
    track_.maxValue = std::max(0, PageCount() - 1);
}

void ScrollView::RaiseIfChanged() {
    if (track_.currentValue == raisedPage_) return;
    // Stored before raising, so a handler that snaps to this same page does not raise the event
    // again.
    raisedPage_ = track_.currentValue;
    onPageChanged.Raise(raisedPage_);
}

void ScrollView::SnapToPage(int page, bool animate) {
    Retarget();
    track_.currentValue = std::clamp(page, 0, track_.maxValue);
    // When animated, only the target changes here and OnUpdate glides to it; the event below is
    // raised at once, before the glide ends.
    if (!animate) {
        track_.smoothValue = float(track_.currentValue);
        track_.xVelocity = 0.0f;
        ApplyOffset();
    }
    RaiseIfChanged();
}

void ScrollView::ApplyOffset() {
    if (content) content->anchoredPosition.x = -ScrollOffset();
}

void ScrollView::OnPointerDown(const PointerEventData& e) {
    if (!content) return;
    Retarget();
    pressed_ = true;
    dragging_ = false;
    pressPos_ = e.position;
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    if (!pressed_) return;
    dragging_ = true;
    // The drag takes the pages from where the press found them, a glide stopped where it was.
    track_.Begin(Canvas::ScreenToCanvas(pressPos_).x);
    OnDrag(e);
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    track_.Drag(Canvas::ScreenToCanvas(e.position).x);
    ApplyOffset();
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    pressed_ = false;
    track_.Drag(Canvas::ScreenToCanvas(e.position).x);
    // Measured in screen pixels from the press: a move of (3, 4) gives 25 and just passes. A
    // shorter one keeps the page, and OnUpdate glides back to it.
    const glm::vec2 moved = e.position - pressPos_;
    if (moved.x * moved.x + moved.y * moved.y >= SwipeTrack::kMinFlickSquared) track_.Flick();
    RaiseIfChanged();
}

void ScrollView::OnPointerUp(const PointerEventData&) {
    // A drag ends in OnEndDrag, just after; a press that never dragged leaves the page alone.
    if (!dragging_) pressed_ = false;
}

void ScrollView::OnUpdate() {
    if (!content) return;
    if (dragging_) {
        // Pushed on each frame of the drag, moved or not: after five frames of a still finger the
        // history is level, and the release carries no speed.
        track_.PushHistory();
        return;
    }
    if (pressed_) return;  // a finger resting on the pages holds them
    if (track_.smoothValue != float(track_.currentValue)) {
        track_.Settle(Time::DeltaTime());
        ApplyOffset();
    }
}

} // namespace engine
