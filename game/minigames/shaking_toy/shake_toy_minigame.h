// game/minigames/shaking_toy/shake_toy_minigame.h — entertaining the baby with a rattle: drag it
// onto a rattle point and shake it across; five counted swings to the left (with the swings back
// between them) complete the point. All points done ends the play "Perfect"; otherwise the time
// bar (about 33 s) ends it. The baby cries when nothing is completed for a while.
#pragma once
#include "game/minigames/minigame_base.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class ShakeToyLevel;
class ShakeToyMiniGameScreen;

class ShakeToyMiniGame : public MinigameBase {
public:
    static constexpr int kLeftSwingsPerPoint = 5;
    static constexpr float kTimeRate = 0.03f;           // time bar per second: about 33.3 s
    static constexpr float kFirstCrySeconds = 2.0f;
    static constexpr float kNextCrySeconds = 5.0f;

    engine::Transform* shakerTrans = nullptr;   // scene data: carries the touch collider
    std::vector<ShakeToyLevel*> levelArray;     // scene data
    bool isShakerSelected = false;
    float zAdjust = 1.5f;                       // scene data
    glm::vec3 initShakerPos{0.0f};
    ShakeToyLevel* currLevel = nullptr;
    ShakeToyMiniGameScreen* shakeToyScreen = nullptr;
    glm::vec3 closestPoint{0.0f};               // (x, y, 0) of the engaged point; zero: none
    float closeDist = 0.3f;                     // scene data: stay radius, in x and y
    int left = 0;
    int right = 0;
    bool isleft = false;
    float nextCheckTime = 0.0f;                 // seconds until the baby cries for lack of progress

    void OnStart() override;
    void OnSelect() override;
    void OnUpdate() override;
    void CalculateResult() override;
    void ShowResult() override;
    void OnCloseResult() override;
    // Drops the engagement and its counts.
    void OnRelease();

private:
    void PlayRattle();
};

} // namespace game
