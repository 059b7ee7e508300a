/*
 * Lists colliders from construction to destruction and finds where a world ray first enters a box,
 * a sphere or a capsule. Physics::Raycast walks the list, asks HasVolume and only then calls the
 * shape's IntersectRay, which counts on that check for a usable scale. The box takes the ray into
 * its local space, while the sphere and the capsule bring their own sizes into world space. A miss
 * leaves `distance` unwritten.
 */
#include "engine/physics/collider.h"

#include "engine/core/instance_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::Collider() { InstanceList<Collider>::Add(this); }
Collider::~Collider() { InstanceList<Collider>::Remove(this); }
const std::vector<Collider*>& Collider::All() { return InstanceList<Collider>::All(); }

// A scale of (1, 0, 1) fails here, which keeps BoxCollider::IntersectRay from inverting a singular
// matrix. Negative scales pass, and the shapes take absolute values.
bool Collider::HasVolume() const {
    const glm::vec3 s = transform().LossyScale();
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(s[axis]) || s[axis] == 0.0f) return false;
    return true;
}

namespace {

// Entry distance of a ray into a sphere; false when the ray starts inside it or it is behind.
bool RaySphere(const Ray& ray, glm::vec3 centre, float radius, float& t) {
    const glm::vec3 m = ray.origin - centre;
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return false;
    // Solves t² + 2bt + c = 0, which holds only for a unit direction. From 5 units away towards a
    // sphere of radius 1: c = 24, b = -5, disc = 1, so t = 4.
    const float b = glm::dot(m, ray.direction);
    const float disc = b * b - c;
    if (b > 0.0f || disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

} // namespace

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance) const {
    // In the box's local space the ray is o' + t d' with the same t as in the world, since the
    // map is affine; so the slab test there gives world distances directly.
    const glm::mat4 toLocal = glm::inverse(transform().LocalToWorld());
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    if (std::abs(o.x) <= half.x && std::abs(o.y) <= half.y && std::abs(o.z) <= half.z) return false;
    // Starting at 0 and maxDistance rejects boxes behind the origin or out of reach without a
    // separate test.
    float tNear = 0.0f, tFar = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing would blow up, and the ray either stays between
        // them all along or never gets there.
        if (std::abs(d[axis]) < 1e-12f) {
            if (std::abs(o[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis];
        float t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance) const {
    const glm::vec3 s = transform().LossyScale();
    const float r = radius * std::max(std::abs(s.x), MaxAbs(s.y, s.z));
    float t = 0.0f;
    if (!RaySphere(ray, transform().TransformPoint(center), r, t) || t > maxDistance) return false;
    distance = t;
    return true;
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float maxDistance, float& distance) const {
    const int a = int(direction);
    const glm::vec3 s = transform().LossyScale();
    // The two axes across the capsule: for Y (1) they are 2 and 0.
    const float r = radius * MaxAbs(s[(a + 1) % 3], s[(a + 2) % 3]);
    glm::vec3 localAxis{0.0f};
    localAxis[a] = 1.0f;
    const glm::vec3 u = glm::normalize(transform().Rotation() * localAxis);
    // Height 2 and radius 0.5 at scale 1 leave a half segment of 0.5. When the caps use up the
    // whole height this is 0 and the capsule acts as a sphere.
    const float halfSegment = std::max(height * 0.5f * std::abs(s[a]) - r, 0.0f);
    const glm::vec3 mid = transform().TransformPoint(center);
    const glm::vec3 p0 = mid - u * halfSegment;
    const float length = 2.0f * halfSegment;

    // Starting inside: closer to the core segment than the radius.
    const glm::vec3 m = ray.origin - p0;
    const float along = std::clamp(glm::dot(m, u), 0.0f, length);
    if (glm::length(m - u * along) <= r) return false;

    // The first surface the ray meets: the side of the cylinder, or either end cap.
    float best = maxDistance;
    bool found = false;
    // Without the parts along the axis, the side becomes a circle in a plane. A ray along the axis
    // has qa near 0 and can only meet a cap.
    const glm::vec3 dPerp = ray.direction - u * glm::dot(ray.direction, u);
    const glm::vec3 mPerp = m - u * glm::dot(m, u);
    const float qa = glm::dot(dPerp, dPerp);
    if (qa > 1e-12f) {
        const float qb = glm::dot(mPerp, dPerp);
        const float qc = glm::dot(mPerp, mPerp) - r * r;
        const float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float y = glm::dot(m, u) + t * glm::dot(ray.direction, u);
            // Past either end the endless cylinder is no longer the capsule's surface, so the caps
            // decide there.
            if (t >= 0.0f && y >= 0.0f && y <= length && t <= best) { best = t; found = true; }
        }
    }
    for (const glm::vec3& cap : {p0, p0 + u * length}) {
        float t = 0.0f;
        if (RaySphere(ray, cap, r, t) && t <= best) { best = t; found = true; }
    }
    if (found) distance = best;
    return found;
}

} // namespace engine
