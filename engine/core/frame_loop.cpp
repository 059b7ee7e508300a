/*
 * Advances the static Time clock, then drives one Scene through a frame. RunSeconds turns a
 * duration into a frame count for RunSimulated, which calls RunFrame with equal steps.
 */
#include "engine/core/frame_loop.h"

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

#include <cmath>

namespace engine {

void FrameLoop::ResetClock() {
    Time::deltaTime_ = 0.0f;
    Time::time_ = 0.0;
    Time::realTime_ = 0.0;
    Time::frame_ = 0;
}

void FrameLoop::RunFrame(double dt, double realTime) {
    ++Time::frame_;
    Time::deltaTime_ = float(dt);
    Time::time_ += dt;
    Time::realTime_ = realTime;
    for (auto& b : frameBegin) b();

    Input::BeginFrame();
    scene_.RunStarts();
    physicsAccumulator_ += dt;
    constexpr double step = Time::kFixedStep;
    // Whatever is left under one step carries over: with a 0.02 step, a dt of 0.05 runs two steps
    // and keeps 0.01. The 1e-9 admits a sum that rounding left just short of a step.
    while (physicsAccumulator_ + 1e-9 >= step) {
        physicsAccumulator_ -= step;
        scene_.RunPhysicsStep();
    }
    for (auto& s : systems) s();
    scene_.RunUpdates();
    scene_.RunTimers();
    scene_.RunLateUpdates();
    for (auto& o : observers) o();
    if (draw) draw();
    scene_.RunEndOfFrame();
    scene_.RunDeferredDestroy();
    if (scene_.ReloadRequested()) scene_.Reload();
    for (auto& e : frameEnd) e();
}

void FrameLoop::RunSimulated(int frames, int fps) {
    const double dt = 1.0 / double(fps);
    for (int i = 0; i < frames; ++i) RunFrame(dt, Time::RealTimeSinceStart() + dt);
}

void FrameLoop::RunSeconds(double seconds, int fps) {
    // Rounds because a product can land just below a whole number: 0.29 * 100 would truncate to
    // 28.
    RunSimulated(int(std::lround(seconds * fps)), fps);
}

} // namespace engine
