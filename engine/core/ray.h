// engine/core/ray.h — a half line in world space: where it starts and where it points
// (unit length). Cameras make rays through screen points; ray casts consume them.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
