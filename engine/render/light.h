// engine/render/light.h — the scene's sun: one directional light along its object's forward,
// with the ambient light that fills the shadowed side (sky colour from above, ground colour from
// below). The renderer uses the first active light; with none it uses these defaults.
// A light given `headingOf` (a camera, say) turns with that object's heading: its own forward is
// taken relative to where the object faces on the ground, so a set seen from any side is lit the
// same way from over the viewer's shoulder.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/render/color.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class DirectionalLight : public Component {
public:
    DirectionalLight();
    ~DirectionalLight() override;

    // Also what the renderer uses when the scene has no light.
    static constexpr Color kDefaultColor{1.0f, 0.97f, 0.92f, 1.0f};
    static constexpr float kDefaultIntensity = 0.72f;
    static constexpr Color kDefaultSky{0.46f, 0.46f, 0.50f, 1.0f};
    static constexpr Color kDefaultGround{0.36f, 0.34f, 0.34f, 1.0f};

    Color color = kDefaultColor;
    float intensity = kDefaultIntensity;
    Color ambientSky = kDefaultSky;
    Color ambientGround = kDefaultGround;
    ObjectRef headingOf;  // none: the light keeps its own direction

    // The world direction the light shines along.
    glm::vec3 Direction() const;

    static DirectionalLight* Active();  // the first active, enabled light, or null
    static const std::vector<DirectionalLight*>& All();
};

} // namespace engine
