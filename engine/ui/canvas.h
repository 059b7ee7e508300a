// engine/ui/canvas.h — the root of a UI tree. Its size is the screen measured in units of the
// 360 x 640 portrait reference, scaled so the reference fits the screen.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 360.0f;
    static constexpr float kReferenceHeight = 640.0f;

    int sortingOrder = 0;  // higher draws later (on top) and takes input first

    // Screen pixels per canvas unit.
    static float ScaleFactor();
    static glm::vec2 Size();  // canvas units
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPixels) { return screenPixels / ScaleFactor(); }
    static glm::vec2 CanvasToScreen(glm::vec2 canvasUnits) { return canvasUnits * ScaleFactor(); }
};

} // namespace engine
