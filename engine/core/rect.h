// engine/core/rect.h — an axis-aligned rectangle by its bottom-left corner and size, in whatever
// units its owner states: a UI element's canvas units, a camera's viewport or pixels.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

} // namespace engine
