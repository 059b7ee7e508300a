// engine/ui/rect_transform.h — placement of a UI element inside its parent's rectangle:
// anchors, pivot, anchored position and size, in canvas reference units (origin bottom left).
#pragma once
#include "engine/core/component.h"
#include "engine/core/rect.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle in its canvas's units; a canvas root is the whole canvas.
    Rect CanvasRect() const;
    // Stretches to fill the parent, with an optional inset on every side.
    void Stretch(float inset = 0.0f);
};

} // namespace engine
