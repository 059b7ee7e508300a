/*
 * Fits the 360 by 640 reference inside the screen: 720 by 1600 pixels gives a scale of 2 and a
 * canvas of 360 by 800.
 */
#include "engine/ui/canvas.h"

#include "engine/core/input.h"

#include <algorithm>

namespace engine {

float Canvas::ScaleFactor() {
    const float sx = float(Screen::Width()) / kReferenceWidth;
    const float sy = float(Screen::Height()) / kReferenceHeight;
    const float s = std::min(sx, sy);
    // Size divides by this, so a screen without area must not give 0.
    return s > 0 ? s : 1.0f;
}

glm::vec2 Canvas::Size() { return glm::vec2(float(Screen::Width()), float(Screen::Height())) / ScaleFactor(); }

} // namespace engine
