// game/minigames/rocking_chair/rocking_chair_minigame.h — soothing the baby on a rocking horse:
// the horse tilts with the finger, each swing out and back pumps the calm meter by 0.05 over a
// few frames, and the meter sinks 0.001 per physics step (0.002 above 0.65). The baby is content
// while the meter is inside the calm band; the play lasts 20 s and the verdict counts the
// seconds spent in the band.
#pragma once
#include "engine/core/routine.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/rocking_chair/horse_swing.h"

#include <glm/glm.hpp>

namespace game {

class RockingChairMiniGameScreen;

class RockingChairMiniGame : public MinigameBase {
public:
    static constexpr float kTimeRate = 0.05f;         // play time fraction per second: 20 s
    static constexpr float kPump = 0.05f;
    static constexpr float kPumpPerFrame = 0.005f;
    static constexpr float kDecay = 0.001f;
    static constexpr float kHighDecay = 0.002f;
    static constexpr float kBandLow = 0.35f;
    static constexpr float kBandHigh = 0.65f;
    static constexpr float kMeterMin = 0.1f;
    static constexpr float kMeterMax = 1.0f;

    float fillValue = 0.0f;
    engine::Transform* horseTrans = nullptr;  // scene data
    int thisLocId = 0;                        // scene data
    engine::Transform* locPos = nullptr;      // scene data
    engine::Transform* actorPos = nullptr;    // scene data: on the horse
    bool isStartTouch = false;
    float startpos = 0.0f;
    glm::vec3 currTouchPos{0.0f};
    glm::vec3 currAngle{0.0f};
    HorseSwing swing;                         // its isSwipeDetect is this game's
    float reduceVal = kDecay;
    float tempVal = 0.0f;
    float currentScore = 0.0f;                // seconds in the calm band this play
    RockingChairMiniGameScreen* rockingChairScreen = nullptr;

    void OnStart() override;
    void OnSelect() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void CalculateResult() override;
    void ShowResult() override;
    void OnCloseResult() override;
    engine::Routine PumpMeter(float _target);

    static bool InCalmBand(float v) { return v > kBandLow && v < kBandHigh; }
    static float DecayFor(float v) { return v > kBandHigh ? kHighDecay : kDecay; }

private:
    float PointerViewportX() const;
};

} // namespace game
