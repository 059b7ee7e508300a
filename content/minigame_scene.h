// content/minigame_scene.h — the four care games as the nursery carries them: each game's 3D
// set (levels, props, the spoon, rattle, horse and balloons) far from the nursery room, its
// overlay screen, the shared result screen and the manager that selects them. Tuning and level
// data come from assets/minigames.json and the screens from assets/ui/*.json.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace game {
class MinigameManager;
class BalloonBlowMiniGame;
} // namespace game

namespace content {

struct MiniGameSet {
    game::MinigameManager* manager = nullptr;
    game::BalloonBlowMiniGame* balloon = nullptr;  // the touch component hands it every click
};

// `canvas`: the UI canvas the game screens and the result screen go under.
MiniGameSet BuildMiniGames(engine::Scene& scene, engine::Transform* canvas, const std::string& assetsDir);

} // namespace content
