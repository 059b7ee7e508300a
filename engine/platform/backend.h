// engine/platform/backend.h — the small table a platform backend offers the application:
// run the frame loop until the time is up or the game quits. Headless and windowed backends
// both satisfy it; game code never sees which one runs.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class FrameLoop;

struct RunOptions {
    double seconds = 0.0;          // stop after this many (simulated or real) seconds; 0: no limit
    int fps = 60;                  // headless: simulated frames per second
    int width = 540;               // window size in pixels
    int height = 960;
    std::string screenshotPath;    // windowed: write the frame at screenshotAt seconds as PNG, then stop
    double screenshotAt = 0.0;
    bool firstFrame = false;       // windowed: stop once the first real frame is presented
    bool allowInvisible = false;   // windowed: a run nobody watches (the monkey) may use SDL's offscreen driver
    // Builds the scene before the first frame. The windowed backend runs it on a second thread
    // while the window and its GL context open (which touch SDL and the driver only, never the
    // game's state) and waits for it before anything else; the headless one runs it first.
    // What it throws comes out of Run.
    std::function<void()> build;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Runs until the limit or a quit; the application's quit is broadcast before returning.
    // Returns the process exit code.
    virtual int Run(FrameLoop& loop, const RunOptions& options) = 0;
};

std::unique_ptr<Backend> CreateHeadlessBackend();

} // namespace engine
