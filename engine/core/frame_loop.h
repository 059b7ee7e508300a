// engine/core/frame_loop.h — one frame of the runtime, in this order:
//   input; pending start steps; physics steps of 0.02 s (each followed by the routines waiting
//   for it); frame systems (UI events, tweens); per-frame steps; routines waiting a frame or
//   seconds and due delayed calls; late steps; observers (narration); drawing; routines waiting
//   for the end of the frame; deferred destruction; a requested scene reload.
// The backend decides dt: the headless one simulates 60 frames per second.
#pragma once
#include <functional>
#include <vector>

namespace engine {

class Scene;

class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : scene_(scene) {}

    void RunFrame(double dt, double realTime);
    // Runs `frames` frames of 1/fps seconds each (headless, tests).
    void RunSimulated(int frames, int fps = 60);
    void RunSeconds(double seconds, int fps = 60);

    // Systems run before the per-frame steps; observers after the late steps; draw after them.
    std::vector<std::function<void()>> systems;
    std::vector<std::function<void()>> observers;
    std::function<void()> draw;
    // Run first and last in every frame (the end after deferred destruction and any reload):
    // what must wrap the whole frame, such as committing the frame's saves together.
    std::vector<std::function<void()>> frameBegin;
    std::vector<std::function<void()>> frameEnd;

    Scene& scene() { return scene_; }
    // Starts the clock at zero again (a new game process; tests).
    static void ResetClock();

private:
    Scene& scene_;
    double physicsAccumulator_ = 0.0;
};

} // namespace engine
