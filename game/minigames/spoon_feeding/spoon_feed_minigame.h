// game/minigames/spoon_feeding/spoon_feed_minigame.h — feeding the baby: a level is drawn, the
// player drags the spoon in the plane that faces the camera and lets go; a release within 0.1
// of the mouth (the camera axis ignored) is a hit. Each release spends a spoon; the play ends
// after the last spoon or after 100 s.
#pragma once
#include "engine/core/routine.h"
#include "game/minigames/minigame_base.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class SpoonFeedLevel;
class SpoonFeedGameScreen;

class SpoonFeedMiniGame : public MinigameBase {
public:
    static constexpr float kHitDistance = 0.1f;      // world units, in the plane facing the camera
    static constexpr float kPullBack = 0.5f;         // along the spoon's forward, before it travels
    static constexpr float kTravelSpeed = 3.0f;      // world units per second of physics steps
    static constexpr float kArrivedSqr = 0.02f;      // squared distance at which a spoon has arrived
    static constexpr float kTimeRate = 0.01f;        // play time fraction per second: 100 s
    static constexpr float kSnapBackSeconds = 1.35f;

    engine::Transform* spoonTrans = nullptr;   // scene data: carries the touch collider
    std::vector<SpoonFeedLevel*> levelArray;   // scene data
    bool isSpoonSelected = false;
    float zAdjust = 1.5f;                      // scene data: depth of the finger in front of the camera
    glm::vec3 initSpoonPos{0.0f};
    SpoonFeedLevel* currLevel = nullptr;
    SpoonFeedGameScreen* spoonFeedScreen = nullptr;
    bool moveSpoon = false;                    // a delivered spoon travels; the finger is ignored

    void OnStart() override;
    void OnSelect() override;
    void OnUpdate() override;
    void CalculateResult() override;
    void ShowResult() override;
    void OnCloseResult() override;

    engine::Routine MoveSpoon();
    void CheckCompleted();
    void SetShakerPos();
    void TakeSpoonEarly();

    // Whether a spoon released at `spoonPos` reaches `mouth`, the coordinate on `axis` ignored.
    static bool IsHit(const glm::vec3& spoonPos, const glm::vec3& mouth, int axis);
};

} // namespace game
