/*
 * Keeps the list of directional lights, picks the first usable one, and works out the direction it
 * shines, optionally turned with another object's heading.
 */
#include "engine/render/light.h"

#include "engine/core/instance_list.h"
#include "engine/core/transform.h"

#include <cmath>

namespace engine {

DirectionalLight::DirectionalLight() { InstanceList<DirectionalLight>::Add(this); }
DirectionalLight::~DirectionalLight() { InstanceList<DirectionalLight>::Remove(this); }

const std::vector<DirectionalLight*>& DirectionalLight::All() { return InstanceList<DirectionalLight>::All(); }

glm::vec3 DirectionalLight::Direction() const {
    glm::vec3 d = glm::normalize(transform().Forward());
    const GameObject* h = headingOf.get();
    if (!h) return d;
    const glm::vec3 f = h->transform().Forward();
    if (std::abs(f.x) + std::abs(f.z) < 1e-6f) return d;  // looking straight up or down: no heading
    const float yaw = std::atan2(f.x, f.z);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Turns d about the y axis by the yaw, keeping its slope. With the object facing +x the yaw is
    // 90 degrees, so (0, -0.6, 0.8) becomes (0.8, -0.6, 0).
    return {c * d.x + s * d.z, d.y, -s * d.x + c * d.z};
}

DirectionalLight* DirectionalLight::Active() {
    for (DirectionalLight* l : All())
        if (l->IsActiveAndEnabled() && !l->gameObject().IsDestroyed()) return l;
    return nullptr;
}

} // namespace engine
