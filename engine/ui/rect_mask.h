// engine/ui/rect_mask.h — clips a UI subtree to its object's rectangle: nothing below it is
// drawn or hit outside that rectangle (scroll views use one for their viewport). Masks nest:
// the clip is the intersection of every mask above an element, up to its canvas.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace engine {

class RectMask : public Component {
public:
    // The clip rectangle (canvas units) that applies to `object`; false when nothing clips it.
    static bool ClipRectFor(const GameObject& object, Rect& clip);
    // Whether a canvas point on `object` survives every mask above it.
    static bool Visible(const GameObject& object, glm::vec2 canvasPoint);
};

} // namespace engine
