// game/minigames/shaking_toy/shake_toy_level.h — one rattle set-up: the points around the baby
// (pending while active), where the baby, the camera, the prop and the rattle go, and the pick
// radius within which the rattle engages a pending point.
#pragma once
#include "engine/core/component.h"
#include "game/core/game_types.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class ShakeToyMiniGame;
class ShakeToyMiniGameScreen;

class ShakeToyLevel : public engine::Component {
public:
    int locIndex = 0;                              // scene data
    std::vector<engine::Transform*> refObj;        // scene data: the points, away from the origin
    engine::Transform* locPos = nullptr;           // scene data
    engine::Transform* actorPos = nullptr;         // scene data
    engine::Transform* camPos = nullptr;           // scene data
    engine::Transform* shakerPos = nullptr;        // scene data: the rattle's start pose
    ActorAnimStates levelAnimState = ActorAnimStates::Floor;  // scene data
    int completedNum = 0;
    float closeDist = 0.3f;                        // scene data: pick radius, in x and y
    engine::Transform* closestPoint = nullptr;     // engaged by the last search
    ShakeToyMiniGame* thisMiniGame = nullptr;
    ShakeToyMiniGameScreen* thisScreen = nullptr;

    void Init(ShakeToyMiniGame* game);
    // Starts a play: count cleared, level shown, camera and rattle placed, markers set over the
    // points (as the level's camera sees them), every point pending. Returns the rattle's start.
    glm::vec3 OnSelected(engine::Transform* shaker);
    // The nearest pending point within the pick radius of `target` (x, y; z ignored), the first
    // listed of equally near ones; its position, or the zero vector when none is near.
    glm::vec3 GetClosePoint(glm::vec3 target);
    // The engaged point is done: hidden with its marker. True when no point is left.
    bool DisablePoint();
    int GetIndexOfDisabledObj(const engine::Transform* point) const;
    int GetTotalLength() const { return int(refObj.size()); }
    int GetCompletedLength() const { return completedNum; }
    void Reset();
};

} // namespace game
