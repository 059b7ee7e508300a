// engine/ui/swipe_track.h — the finger-driven position over items 0..maxValue that the item
// selector (SwipeControl) and the paged scroll view share: a drag moves a smoothed fractional
// position under the finger, never more than kOvershoot items past either end; on the release a
// flick predicted from the last five positions picks the item it carries to (rounded, halves to
// the even neighbour) when it lands more than smoothDragOffset from the selected one; otherwise
// the position settles back, critically damped over kSmoothTime seconds. Pure arithmetic: the
// owner feeds it pointer x positions (in the unit partFactor converts) and the time that passed.
//
//   track.Begin(x);  track.Drag(x); track.PushHistory();  // each frame of the drag
//   track.Flick();                                        // on a release that moved 5 px or more
//   track.Settle(dt);                                     // each frame without a finger
#pragma once
#include <array>

namespace engine {

struct SwipeTrack {
    static constexpr float kOvershoot = 0.12f;         // items past either end a drag may show
    static constexpr float kSmoothTime = 0.3f;         // seconds of the settle
    static constexpr float kMinFlickSquared = 25.0f;   // a release must have moved 5 px (squared)

    float partFactor = 1.0f;        // items per unit of pointer x
    int currentValue = 0;           // the selected (target) item
    int maxValue = 0;               // the last item
    float smoothValue = 0.0f;       // the shown fractional position
    float smoothStartPos = 0.0f;    // smoothValue + x * partFactor at the drag's start
    float smoothDragOffset = 0.5f;  // items a flick must carry past the selected one to change it
    std::array<float, 5> prevSmoothValue{};  // the last five positions, newest first
    float xVelocity = 0.0f;         // of the settle, items per second
    float maxSpeed = 20.0f;         // of the settle, items per second

    // A drag starts at pointer x: the history is filled with the current position.
    void Begin(float x);
    // The pointer is at x: the position follows, clamped to [-kOvershoot, maxValue + kOvershoot].
    void Drag(float x);
    // The release's flick rule (the caller applies the 5-pixel test where it has one).
    void Flick();
    // Shifts the history one place toward the end and stores smoothValue at the front.
    void PushHistory();
    // Moves smoothValue toward currentValue over `seconds`.
    void Settle(float seconds);

    static float GetAvgValue(const std::array<float, 5>& arr);
    static void FillArrayWithValue(std::array<float, 5>& arr, float val) { arr.fill(val); }
    // Critically damped approach of `target`: a spring that never overshoots, with a speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
};

} // namespace engine
