// content/service_screens.h — the settings and credits pop-ups (and, with the services, their
// panels) on the main canvas, their sliders and buttons wired, from assets/ui/*.json.
#pragma once
#include "content/deployment.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// Builds over the canvas `mainCanvas`, above everything already on it.
void BuildServiceScreens(engine::Scene& scene, engine::GameObject& mainCanvas, const std::string& assetsDir,
                         const Deployment& deployment);

} // namespace content
