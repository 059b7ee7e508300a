// game/minigames/spoon_feeding/spoon_feed_level.h — one feeding set-up: where the baby, the
// camera, the location prop and the spoon go, the mouth the spoon must reach, how many spoons a
// play allows, and the axis the level's camera looks along (held fixed while dragging).
#pragma once
#include "engine/core/component.h"
#include "game/core/game_types.h"

#include <glm/glm.hpp>

namespace game {

enum class CameraAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

// `v` with its coordinate on `axis` taken from `from`.
inline glm::vec3 WithAxisOf(glm::vec3 v, CameraAxis axis, const glm::vec3& from) {
    v[int(axis)] = from[int(axis)];
    return v;
}

class SpoonFeedMiniGame;

class SpoonFeedLevel : public engine::Component {
public:
    int locIndex = 0;                       // scene data
    engine::Transform* refObj = nullptr;    // scene data: the mouth; its children shown on selection
    engine::Transform* locPos = nullptr;    // scene data
    engine::Transform* camPos = nullptr;    // scene data
    engine::Transform* actorPos = nullptr;  // scene data
    engine::Transform* spoonPos = nullptr;  // scene data: the spoon's start pose
    ActorAnimStates levelAnimState = ActorAnimStates::Chair;  // scene data
    int totalSpoons = 0;                    // spoons delivered this play, hit or miss
    int maxSpoon = 5;                       // scene data
    int completedNum = 0;                   // hits this play
    CameraAxis currCamAxis = CameraAxis::ZAxis;  // scene data
    SpoonFeedMiniGame* thisMiniGame = nullptr;

    void Init(SpoonFeedMiniGame* game);
    // Starts a play of this level: counters cleared, the level and its mouth marker shown, the
    // camera and the spoon placed. Returns the spoon's start position.
    glm::vec3 OnSelected(engine::Transform* spoon);
    void Reset();
    int GetCompletedLength() const { return completedNum; }
    // Hides `point` and counts a hit; true when every child of refObj is hidden. For scene
    // bindings: the game's own flow does not use it.
    bool DisablePoint(engine::Transform* point);
};

} // namespace game
