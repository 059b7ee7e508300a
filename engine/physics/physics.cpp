/*
 * Finds the nearest collider along a ray by testing every listed one, with no spatial index, so
 * the cost grows with the number of colliders. The cheap filters (active, layer, volume) run
 * before the shape test, and ScreenRaycast only turns a screen point into a ray first.
 */
#include "engine/physics/physics.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    Collider* nearest = nullptr;
    float nearestDistance = maxDistance;
    for (Collider* c : Collider::All()) {
        if (!c->IsActiveAndEnabled() || c->gameObject().IsDestroyed()) continue;
        if ((layerMask & LayerBit(c->gameObject().layer)) == 0) continue;
        if (!c->HasVolume()) continue;
        float d = 0.0f;
        // The best distance so far is the new limit, so farther shapes drop out inside
        // IntersectRay.
        if (!c->IntersectRay(ray, nearestDistance, d)) continue;
        // Strictly nearer: on a tie the collider made first keeps the hit.
        if (!nearest || d < nearestDistance) { nearest = c; nearestDistance = d; }
    }
    if (!nearest) return false;
    hit = RaycastHit{nearest, ray.GetPoint(nearestDistance), nearestDistance};
    return true;
}

bool Physics::ScreenRaycast(const Camera& camera, glm::vec2 screenPoint, RaycastHit& hit, float maxDistance, unsigned layerMask) {
    return Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance, layerMask);
}

} // namespace engine
