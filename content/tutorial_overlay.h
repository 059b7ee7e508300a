// content/tutorial_overlay.h — builds the first-day tutorial overlay under the main canvas: the
// tree from assets/ui/tutorial.json and the steps' data from assets/tutorial.json (which node
// is which step, its time, and for a character step its picture, target, slide and sub-group).
// The caretaker's portrait is painted here. Throws ContentError naming the file and what is wrong.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

void BuildTutorialOverlay(engine::Scene& scene, engine::Transform* canvas, const std::string& assetsDir);

} // namespace content
