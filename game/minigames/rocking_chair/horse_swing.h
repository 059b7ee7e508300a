// game/minigames/rocking_chair/horse_swing.h — the rocking horse's swing from a finger, shared
// by the rocking game and the standalone rocking component: the tilt follows the finger's
// sideways distance from where the press began, and an excursion out past a threshold that
// comes back within 0.05 of the start is one pump.
#pragma once

namespace game {

struct HorseSwing {
    static constexpr float kMaxOffset = 0.3f;        // viewport widths
    static constexpr float kDegreesPerOffset = 66.667f;  // up to +-20 degrees
    static constexpr float kBackWithin = 0.05f;

    float swingOut = 0.15f;   // |offset| beyond which a swing is out
    bool isSwipeDetect = false;

    // Clamped sideways offset of the finger (viewport x) from the press start.
    static float Offset(float startpos, float x) {
        float c = startpos - x;
        return c < -kMaxOffset ? -kMaxOffset : (c > kMaxOffset ? kMaxOffset : c);
    }
    static float TiltDegrees(float c) { return c * kDegreesPerOffset; }

    // Follows the offset; true when a swing out has come back (one pump).
    bool Step(float c) {
        const float a = c < 0 ? -c : c;
        if (a > swingOut && !isSwipeDetect) {
            isSwipeDetect = true;
        } else if (a < kBackWithin && isSwipeDetect) {
            isSwipeDetect = false;
            return true;
        }
        return false;
    }
};

} // namespace game
