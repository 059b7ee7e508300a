// engine/physics/box_collider.h — an axis-aligned box in its object's local space, the shape a
// tap or a ray is tested against. Data only: ray casts live with the physics queries.
// Switching the component off (SetEnabled(false)) takes it out of every query.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {

class BoxCollider : public Component {
public:
    glm::vec3 center{0.0f};  // local units, relative to the object's origin
    glm::vec3 size{1.0f};    // local units; scaled by the object's transform
};

} // namespace engine
