/*
 * Keeps a fractional position apart from the selected item: dragging moves the position, Flick may
 * change the item, and Settle pulls the position to the item. Begin has to come before Drag, which
 * works from the start it stores, and PushHistory between drags gives Flick older positions to
 * compare with.
 */
#include "engine/ui/swipe_track.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SwipeTrack::Begin(float x) {
    smoothStartPos = smoothValue + partFactor * x;
    FillArrayWithValue(prevSmoothValue, smoothValue);
}

void SwipeTrack::Drag(float x) {
    // With partFactor 0.0025, a drag begun at x 300 on item 0 stores 0.75; at x 200 the position
    // is 0.75 - 0.5 = 0.25.
    smoothValue = std::clamp(smoothStartPos - x * partFactor, -kOvershoot, float(maxValue) + kOvershoot);
}

void SwipeTrack::Flick() {
    const float a = GetAvgValue(prevSmoothValue);
    // With a history of 0.3, 0.2, 0.1, 0, 0 the average is 0.12; at position 0.4 the prediction is
    // 0.68, which turns item 0 into item 1.
    const float p = smoothValue + (smoothValue - a);
    if (float(currentValue) - p > smoothDragOffset || float(currentValue) - p < -smoothDragOffset) {
        // nearbyint under the default rounding mode: halves go to the even neighbour.
        currentValue = int(std::nearbyint(p));
        xVelocity = smoothValue - a;
        currentValue = std::clamp(currentValue, 0, std::max(0, maxValue));
    }
}

void SwipeTrack::PushHistory() {
    for (size_t i = prevSmoothValue.size() - 1; i > 0; --i) prevSmoothValue[i] = prevSmoothValue[i - 1];
    prevSmoothValue[0] = smoothValue;
}

void SwipeTrack::Settle(float seconds) {
    smoothValue = SmoothDamp(smoothValue, float(currentValue), xVelocity, kSmoothTime, maxSpeed, seconds);
}

float SwipeTrack::GetAvgValue(const std::array<float, 5>& arr) {
    float sum = 0.0f;
    for (float v : arr) sum += v;
    return sum / float(arr.size());
}

float SwipeTrack::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // The speed limit shortens the pull: from 0 to 10 with maxSpeed 20 and smoothTime 0.3, the gap
    // counts as 6.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never past the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

} // namespace engine
