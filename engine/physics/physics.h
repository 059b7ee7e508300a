// engine/physics/physics.h — scene queries: the first collider a ray meets, and the ray from a
// camera through a screen point (screen pixels, origin bottom left). Reads Collider::All().
//
//   RaycastHit hit;
//   if (Physics::ScreenRaycast(*Camera::Main(), Input::PointerPosition(), hit, kTapLayers))
//       Tapped(hit.gameObject());
#pragma once
#include "engine/core/ray.h"

#include <glm/glm.hpp>

#include <limits>

namespace engine {

class Camera;
class Collider;
class GameObject;

struct RaycastHit {
    Collider* collider = nullptr;  // valid until that collider is destroyed
    glm::vec3 point{0.0f};         // world position where the ray enters it
    float distance = 0.0f;         // world units from the ray's origin
    GameObject* gameObject() const;
};

// Bit n stands for layer n (0..31; other layers are in no mask); everything by default.
constexpr unsigned kAllLayers = ~0u;
inline constexpr unsigned LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << unsigned(layer) : 0u; }

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider hit within maxDistance on the masked layers; ties go to the collider
    // made first. False (and `hit` untouched) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, unsigned layerMask = kAllLayers);
    // The same, along the camera's ray through a screen point (from its near plane).
    static bool ScreenRaycast(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit,
                              float maxDistance = kInfinity, unsigned layerMask = kAllLayers);
};

} // namespace engine
