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
    SnapToPage(page_, false);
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
    page->transform().SetSiblingIndex(index);
    LayoutPages();
    return page;
}

void ScrollView::SnapToPage(int page, bool animate) {
    const int count = PageCount();
    const int target = std::clamp(page, 0, std::max(0, count - 1));
    const bool changed = target != page_;
    page_ = target;
    snapFrom_ = offset_;
    snapTo_ = PageWidth() * float(target);
    if (animate && snapSeconds > 0.0f && std::abs(snapTo_ - snapFrom_) > 0.01f) {
        snapTime_ = 0.0f;
    } else {
        snapTime_ = -1.0f;
        offset_ = snapTo_;
        ApplyOffset();
    }
    if (changed) onPageChanged.Raise(page_);
}

void ScrollView::ApplyOffset() {
    if (content) content->anchoredPosition.x = -offset_;
}

void ScrollView::OnPointerDown(const PointerEventData& e) {
    if (!content) return;
    pressed_ = true;
    dragging_ = false;
    pressX_ = Canvas::ScreenToCanvas(e.position).x;
    pressOffset_ = offset_;
    snapTime_ = -1.0f;  // a finger stops a glide where it is
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    if (pressed_) dragging_ = true;
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const float dx = Canvas::ScreenToCanvas(e.position).x - pressX_;
    // A little give past either end, so the edge is felt.
    const float w = PageWidth();
    const float maxOffset = w * float(std::max(0, PageCount() - 1));
    offset_ = std::clamp(pressOffset_ - dx, -w * 0.15f, maxOffset + w * 0.15f);
    ApplyOffset();
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    pressed_ = false;
    const float dx = Canvas::ScreenToCanvas(e.position).x - pressX_;
    const float w = PageWidth();
    int target = w > 0 ? int(std::lround(offset_ / w)) : page_;
    if (target == page_ && std::abs(dx) > w * flickFraction) target += dx < 0 ? 1 : -1;
    SnapToPage(target, true);
}

void ScrollView::OnPointerUp(const PointerEventData&) {
    // A drag ends in OnEndDrag, just after; a press that never dragged settles back on its page.
    if (!pressed_ || dragging_) return;
    pressed_ = false;
    if (snapTime_ < 0.0f && std::abs(offset_ - PageWidth() * float(page_)) > 0.01f) SnapToPage(page_, true);
}

void ScrollView::OnUpdate() {
    if (!content || pressed_) return;
    if (snapTime_ >= 0.0f) {
        snapTime_ += Time::DeltaTime();
        const float t = std::min(1.0f, snapTime_ / snapSeconds);
        const float ease = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);  // ease out
        offset_ = snapFrom_ + (snapTo_ - snapFrom_) * ease;
        ApplyOffset();
        if (t >= 1.0f) snapTime_ = -1.0f;
    }
}

} // namespace engine
