// engine/render/camera.h — a perspective camera at its object's transform, looking along its
// forward (+z), and the conversions between world, viewport (0..1, origin bottom left) and
// screen pixels (origin bottom left, y up). Relies on Screen for the surface size.
//
//   glm::vec3 w = Camera::Main()->ScreenToWorldPoint({Input::PointerPosition(), 1.5f});
#pragma once
#include "engine/core/component.h"
#include "engine/core/ray.h"
#include "engine/core/rect.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;        // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.96f, 0.92f, 0.87f, 1.0f};
    int depth = 0;                    // cameras draw in rising depth order
    Rect rect{0, 0, 1, 1};            // part of the screen drawn into, in viewport units
    unsigned cullingMask = ~0u;       // bit n set: objects on layer n are drawn
    std::string tag = kMainTag;       // Main() is the first active camera with kMainTag
    // When set, the camera draws into this texture (its width and height) instead of the
    // screen, every frame before the screen's cameras; a RawImage can then show it (portraits).
    // Headless, the texture keeps its own pixels.
    TextureId targetTexture;

    // The first active, enabled camera tagged main, or null.
    static Camera* Main();
    static const std::vector<Camera*>& All();

    float Aspect() const;             // width / height of the camera's part of the screen
    Rect PixelRect() const;           // that part in pixels of the screen or the target texture
    glm::mat4 ViewMatrix() const;     // world to camera (left-handed, +z ahead)
    glm::mat4 ProjectionMatrix() const;

    // x, y in viewport units; z = distance in front of the camera along its forward (negative
    // behind it, where x and y come out mirrored, as they do from the projection).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;   // z: distance ahead
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;       // z: distance ahead
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(glm::vec2 screen) const;
};

} // namespace engine
