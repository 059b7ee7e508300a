/*
 * Finds where a UI element lies by recursing up to its canvas and resolving anchors, pivot and
 * size against each parent's rectangle on the way back. Nothing is cached, so an edit to a parent
 * shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace engine {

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
    // With a parent 400 wide at x 0, scale 1 and default fields, amin.x is 200, size.x 100 and the
    // left edge 200 - 50 = 150.
    const glm::vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

} // namespace engine
