// engine/physics/collider.h — the shapes a tap or a ray is tested against: boxes, spheres and
// capsules in their object's local space, scaled, turned and moved by the object's transform.
// Every live collider is listed (creation order) so ray casts need not walk the scene.
// A collider takes part in queries only while it is enabled and its object is active in the
// hierarchy; the object's layer decides which masks see it.
#pragma once
#include "engine/core/component.h"
#include "engine/core/ray.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    glm::vec3 center{0.0f};  // local units, relative to the object's origin

    // Distance along a world ray (unit direction) to where it enters the shape, within
    // maxDistance. A ray that starts inside the shape does not hit it, so a camera standing
    // inside a room-sized collider still picks what is in front of it.
    virtual bool IntersectRay(const Ray& worldRay, float maxDistance, float& distance) const = 0;

    // A collider squashed flat (a zero world scale on some axis: a burst balloon laid out at 0)
    // or with a non-finite scale has no volume to hit; ray casts pass through it.
    bool HasVolume() const;

    // Valid until the next construction or destruction of a collider.
    static const std::vector<Collider*>& All();
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // local units; scaled (and turned) by the object's transform
    bool IntersectRay(const Ray& worldRay, float maxDistance, float& distance) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units; scaled by the largest axis of the object's world scale
    bool IntersectRay(const Ray& worldRay, float maxDistance, float& distance) const override;
};

enum class Axis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // local units; scaled by the larger of the two cross axes
    float height = 2.0f;  // end to end, caps included, along `direction`; scaled by that axis
    Axis direction = Axis::Y;
    bool IntersectRay(const Ray& worldRay, float maxDistance, float& distance) const override;
};

} // namespace engine
