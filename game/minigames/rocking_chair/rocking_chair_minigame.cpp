/*
 * Turns finger movement into a calm meter and the time that meter spends in its band into a
 * verdict. The work is split in two: the physics step reads the finger, tilts the horse and sinks
 * the meter, while the frame update runs the clock, the score and the baby's mood. They meet in
 * fillValue, which PumpMeter also raises as a routine after a completed swing. Both stop as soon
 * as isActive drops, and the result follows by a delayed call.
 */
#include "game/minigames/rocking_chair/rocking_chair_minigame.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/input/camera_manager.h"
#include "game/minigames/day_links.h"
#include "game/minigames/rocking_chair/rocking_chair_screen.h"
#include "game/world/audio_manager.h"

#include <algorithm>

namespace game {

void RockingChairMiniGame::OnStart() {
    MinigameBase::OnStart();
    // Null when the screen is of another type, so each later use checks it first.
    rockingChairScreen = dynamic_cast<RockingChairMiniGameScreen*>(thisScreen);
}

void RockingChairMiniGame::OnSelect() {
    MinigameBase::OnSelect();
    currentScore = 0;
    fillValue = 0;
    isStartTouch = false;
    swing.isSwipeDetect = false;
    reduceVal = kDecay;
    if (rockingChairScreen) {
        rockingChairScreen->UpdateFill(0);
        rockingChairScreen->UpdateTimerImage(startPercent);
    }
    // The horse stands level before the baby is seated on it (the baby then rides along with it).
    currAngle = glm::vec3(0.0f);
    if (horseTrans) horseTrans->SetLocalEulerAngles({0, 0, 0});
    EnterPlay(thisLocId, locPos, actorPos, ActorAnimStates::Horse, rockingChairScreen);
}

void RockingChairMiniGame::OnUpdate() {
    if (!isActive) return;
    startPercent -= kTimeRate * engine::Time::DeltaTime();
    if (rockingChairScreen) rockingChairScreen->UpdateTimerImage(startPercent);
    // Clearing isActive stops the next update and physics step, but the rest of this frame still
    // runs, so its time can still score. ShowTooFast below then gets false and takes the hint
    // down, which no later update would do.
    if (startPercent < 0) {
        isActive = false;
        CallLater("ShowResult", 0.5f, [this] { ShowResult(); });
    }
    tempVal += engine::Time::DeltaTime();
    // The mood changes only when the meter crosses a band edge.
    if (InCalmBand(fillValue)) {
        currentScore += engine::Time::DeltaTime();
        if (day_links::BabyCurrentEmotion() != EmotionType::Happy) {
            day_links::BabyToGamePos(actorPos, ActorAnimStates::Horse);
            day_links::BabyEmotion(EmotionType::Happy, false, 2);
            day_links::BabyCryAnim(false);
        }
    } else if (day_links::BabyCurrentEmotion() != EmotionType::Cry) {
        day_links::BabyEmotion(EmotionType::Cry, false, 2);
        day_links::BabyCryAnim(true);
    }
    // The next physics steps subtract this value: at 0.7 it is 0.002, at 0.5 it is 0.001. A meter
    // at exactly kBandHigh is outside the band and shows the hint, yet still sinks at the slower
    // rate.
    reduceVal = DecayFor(fillValue);
    // Over the band the baby cries as below it: the hint tells the player why.
    if (rockingChairScreen) rockingChairScreen->ShowTooFast(isActive && fillValue >= kBandHigh);
}

float RockingChairMiniGame::PointerViewportX() const {
    const glm::vec2 p = engine::Input::PointerPosition();
    // The camera director's main camera, which the rig moves.
    if (const engine::Camera* cam = CameraManager::MainCamera) return cam->ScreenToViewportPoint({p, 0}).x;
    // Without a camera the screen fraction keeps x on the same 0 to 1 scale; the width test avoids
    // dividing by zero.
    return engine::Screen::Width() > 0 ? p.x / float(engine::Screen::Width()) : 0.0f;
}

void RockingChairMiniGame::OnPhysicsStep() {
    if (!isActive) return;
    // The lower limit also lifts a fresh play off zero: 0 - 0.001 is clamped to 0.1 on the first
    // step.
    fillValue = std::clamp(fillValue - reduceVal, kMeterMin, kMeterMax);
    if (!isStartTouch) {
        if (engine::Input::PointerHeld()) {
            swing.isSwipeDetect = false;
            isStartTouch = true;
            startpos = PointerViewportX();
        }
        if (!isStartTouch) {
            if (rockingChairScreen) rockingChairScreen->UpdateFill(fillValue);
            return;
        }
    }
    // Letting go only ends the touch. The horse keeps its last tilt, and the next press records a
    // new startpos.
    if (!engine::Input::PointerHeld()) {
        isStartTouch = false;
    } else {
        const float x = PointerViewportX();
        currTouchPos = {x, 0, 0};
        const float c = HorseSwing::Offset(startpos, x);
        currAngle.z = HorseSwing::TiltDegrees(c);
        if (horseTrans) horseTrans->SetLocalEulerAngles({currAngle.x, currAngle.y, currAngle.z});
        if (swing.Step(c)) {
            AudioManager::Play("creak");
            // The target is fixed now, from the present meter: 0.40 gives 0.45, about ten frames
            // of 0.005, or a few more as the physics step keeps sinking the meter meanwhile.
            StartRoutine(PumpMeter(fillValue + kPump));
            if (!isTutorialPlayed && rockingChairScreen) {
                // The first counted swing brings up step two; a later one ends the tutorial, but
                // only once the meter has passed 0.4 and so has cleared the band's lower edge.
                if (!rockingChairScreen->StepTwoShown()) {
                    rockingChairScreen->ShowStepTwo();
                } else if (fillValue > 0.4f) {
                    isTutorialPlayed = true;
                    rockingChairScreen->HideTutorial();
                }
            }
        }
    }
    if (rockingChairScreen) rockingChairScreen->UpdateFill(fillValue);
}

engine::Routine RockingChairMiniGame::PumpMeter(float _target) {
    while (fillValue < _target) {
        fillValue += kPumpPerFrame;
        co_await engine::EndOfFrame{};
    }
}

void RockingChairMiniGame::CalculateResult() {
    MinigameBase::CalculateResult();
    ShowResult();
}

void RockingChairMiniGame::ShowResult() { PresentResult(RockingVerdict(currentScore), "Horse Chair Complete"); }

void RockingChairMiniGame::OnCloseResult() {
    MinigameBase::OnCloseResult();
    day_links::ReleaseCamera();
    OnMiniGameEnd();
    day_links::ResetLocation();
    if (horseTrans) horseTrans->SetLocalEulerAngles({0, 0, 0});
}

} // namespace game
