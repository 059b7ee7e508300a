// engine/core/time.h — the frame's clock as game code sees it. Written only by the frame loop;
// game code never reads the system clock (Clock is for save dates only).
#pragma once

namespace engine {

class Time {
public:
    static float DeltaTime() { return deltaTime_; }           // seconds of this frame
    static float FixedDeltaTime() { return kFixedStep; }      // seconds of one physics step
    static double TimeSinceStart() { return time_; }          // simulated or real seconds
    static double RealTimeSinceStart() { return realTime_; }  // wall seconds since start
    static long long FrameCount() { return frame_; }

    static constexpr float kFixedStep = 0.02f;

private:
    friend class FrameLoop;
    static inline float deltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline long long frame_ = 0;
};

} // namespace engine
