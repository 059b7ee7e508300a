// game/minigames/balloon_blowing/balloon_blow_minigame.h — balloons for the baby, in two phases.
// Blowing: three to five balloons one after another, pumped up with the handle, losing air
// between pumps, bursting above scale 3.3, tied off with a button and floating away. Popping:
// the tied balloons laid out in a zigzag row at the sizes they reached; taps pop them. The
// verdict rates the sizes (mean length of the scales, and failures). No clock.
#pragma once
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "game/input/balloon_clicks.h"
#include "game/minigames/balloon_blowing/balloon_controller.h"
#include "game/minigames/minigame_base.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine { class ParticleSystem; }

namespace game {

class BalloonBlowMiniGameScreen;

class BalloonBlowMiniGame : public MinigameBase, public BalloonClicks {
public:
    static constexpr float kBurstScale = 3.3f;
    static constexpr float kDeflatedScale = 1.05f;
    static constexpr float kPumpGain = 0.0025f;    // scale per canvas unit of downward drag
    static constexpr float kFloatUp = 0.05f;       // world units per physics step, once tied
    static constexpr float kCountableScale = 0.5f;  // smaller laid-out balloons do not count

    int thisLocId = 0;                             // scene data
    engine::Transform* locPos = nullptr;           // scene data
    int totalBalloonCounter = 0;
    std::vector<engine::Template> balloonPrefab;   // scene data: each with a BalloonController
    engine::ParticleSystem* popParticle = nullptr; // scene data
    engine::Transform* ballSpawnPoint = nullptr;   // scene data
    engine::Transform* actorPos = nullptr;         // scene data
    engine::Transform* balloonParent = nullptr;    // scene data
    engine::GameObject* pumpStand = nullptr;       // scene data: the hose, put away for the popping
    std::vector<BalloonDef> scaleList;
    std::vector<engine::GameObject*> popBalloonList;
    engine::GameObject* balloon = nullptr;
    int currBalloonCounter = 0;
    bool isBlowBalloonRoutineActive = false;
    bool isAirPumpingStarted = false;
    bool isBalloonActive = false;
    bool isInBalloonBlowState = false;
    glm::vec3 scaleIncrease{0.5f};                 // scene data
    glm::vec3 scaleDecrease{0.004f};               // scene data: per physics step
    BalloonBlowMiniGameScreen* balloonScreen = nullptr;

    void OnStart() override;
    void OnSelect() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void CalculateResult() override;
    void ShowResult() override;
    void OnCloseResult() override;

    void SpawnNextBalloon();
    void SetHappyEmotion();
    void SetPumpValue(float val);
    void OnBalloonClicked(engine::GameObject* clickedObj) override;
    void OnTieBalloonBtn();
    void SetupPopBalloon();
    engine::Routine BlowBalloon(float _target);
    engine::Routine WaitToInstantiate();

    // Where laid-out balloon i of n sits under balloonParent.
    static glm::vec3 LayoutPosition(int i, int n) {
        return {0.45f * float(i) - 0.225f * float(n - 1), i % 2 == 0 ? 0.2f : -0.5f, 0.0f};
    }

    // Laid-out balloons keep this much of the view's width and height clear at its edges.
    static constexpr float kViewMargin = 0.06f;

private:
    glm::ivec2 fittedFor_{0};  // the screen size the popping row was last fitted to
    void Burst();
    void FitLayoutInView();
    bool LayoutInView() const;
    void PlayPop(engine::GameObject& at);
};

} // namespace game
