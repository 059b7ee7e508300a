/*
 * Runs the standalone rocking horse in physics steps: a meter drains steadily, each completed
 * swing refills it, and time spent with the meter between 0.4 and 0.6 adds to the score. When time
 * is up, swings no longer count.
 */
#include "game/minigames/rocking_chair/move_horse_chair.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

#include <algorithm>

namespace game {

void MoveHorseChair::OnPhysicsStep() {
    const float dt = engine::Time::FixedDeltaTime();
    if (totalTime > 0) {
        totalTime -= dt;
        if (totalTime < 0) {
            isTimesUp = true;
            engine::Log::Info("final score is" + std::to_string(currentScore / 5.0f));
        }
    }
    fillValue = std::clamp(fillValue - kDecay, 0.1f, 1.0f);
    if (double(fillValue) > 0.4 && double(fillValue) < 0.6) currentScore += dt;
    const engine::Camera* cam = engine::Camera::Main();
    auto viewportX = [cam] {
        const glm::vec2 p = engine::Input::PointerPosition();
        return cam ? cam->ScreenToViewportPoint({p, 0}).x : p.x / float(std::max(1, engine::Screen::Width()));
    };
    if (!isStartTouch && engine::Input::PointerPressed()) {
        // A new press drops a half-finished swing, so an excursion from the last touch cannot
        // complete as a pump.
        swing.isSwipeDetect = false;
        isStartTouch = true;
        startpos = viewportX();
    }
    if (isStartTouch && engine::Input::PointerReleased()) isStartTouch = false;
    if (isStartTouch && !isTimesUp) {
        const float x = viewportX();
        currTouchPos = {x, 0, 0};
        // Pressed at 0.5 and dragged to 0.7, the offset is -0.2 and the tilt about -13.3 degrees;
        // with the default threshold of 0.15, returning to 0.52 gives one pump.
        const float c = HorseSwing::Offset(startpos, x);
        currAngle.z = HorseSwing::TiltDegrees(c);
        if (horseTrans) horseTrans->SetLocalEulerAngles({currAngle.x, currAngle.y, currAngle.z});
        if (swing.Step(c)) fillValue += kPump;
    }
    if (swipeMeter) swipeMeter->fillAmount = fillValue;
}

} // namespace game
