/*
 * Converts points between world, viewport and screen space for a perspective camera, and registers
 * each camera in the shared instance list that Main() searches. Going outward, points pass through
 * the view and projection matrices; coming back, they are worked directly from the field of view
 * and the transform, so both paths must keep the same projection. The screen conversions and the
 * aspect ratio all depend on PixelRect().
 */
#include "engine/render/camera.h"

#include "engine/core/input.h"
#include "engine/core/instance_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Camera::Camera() { InstanceList<Camera>::Add(this); }
Camera::~Camera() { InstanceList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::All() { return InstanceList<Camera>::All(); }

Camera* Camera::Main() {
    for (Camera* c : All())
        if (c->IsActiveAndEnabled() && !c->gameObject().IsDestroyed() && c->tag == kMainTag) return c;
    return nullptr;
}

Rect Camera::PixelRect() const {
    float w = float(Screen::Width());
    float h = float(Screen::Height());
    // A target handle that resolves to no texture leaves the screen's size in use.
    if (const TextureData* target = Textures::Get(targetTexture)) {
        w = float(target->width);
        h = float(target->height);
    }
    return {rect.x * w, rect.y * h, rect.w * w, rect.h * h};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // An area without width or height gives 1, which keeps a zero out of the projection's
    // divisions.
    return r.h > 0.0f && r.w > 0.0f ? r.w / r.h : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The object's scale is left out, so scaling it does not distort the view.
    const glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // w is the distance ahead; keep its sign (behind the camera mirrors x and y) but never 0.
    const float w = std::abs(clip.w) < 1e-6f ? (clip.w < 0 ? -1e-6f : 1e-6f) : clip.w;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At distance z the view reaches z * tan(fov / 2) above its centre: with 60 degrees, z = 2 and
    // v.y = 1, local y is about 1.155.
    const glm::vec3 local{(v.x * 2.0f - 1.0f) * v.z * t * Aspect(), (v.y * 2.0f - 1.0f) * v.z * t, v.z};
    return transform().Position() + transform().Rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = PixelRect();
    return {r.x + v.x * r.w, r.y + v.y * r.h, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = PixelRect();
    return {r.w > 0 ? (s.x - r.x) / r.w : 0.0f, r.h > 0 ? (s.y - r.y) / r.h : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
    // One unit deeper on the same pixel, so the difference has a length to normalise.
    const glm::vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

} // namespace engine
