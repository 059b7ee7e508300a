// content/nursery_scene.h — builds the nursery scene: the managers, the screens and the stage,
// from the data in assets/. Bad content stops the build with a ContentError that names the file
// and the entry; nothing is left half built.
#pragma once
#include "content/ui_loader.h"

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

// The assets folder: $DAYCARE_ASSETS when set, else the one the build was made from.
std::string AssetsDir();

void BuildNurseryScene(engine::Scene& scene, const std::string& assetsDir);

// Starts a new game in `scene`: the game's process-wide state is reset (game/core/
// process_state.h), then the nursery is built. The scene keeps this as its builder, so a
// reload (the game's reset) is a new game as well. Throws ContentError like the build.
void LoadNewGame(engine::Scene& scene, const std::string& assetsDir);

} // namespace content
