// The headless backend: a simulated clock, no window, as fast as the CPU allows.
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/platform/backend.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    int Run(FrameLoop& loop, const RunOptions& options) override {
        if (options.build) options.build();
        Screen::SetSize(options.width, options.height);
        const double dt = 1.0 / double(options.fps > 0 ? options.fps : 60);
        const auto start = std::chrono::steady_clock::now();
        const long long frames = options.seconds > 0 ? std::llround(options.seconds / dt) : -1;
        for (long long i = 0; (frames < 0 || i < frames) && !Application::QuitRequested(); ++i) {
            const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            loop.RunFrame(dt, real);
        }
        // Reaching the end of the run is the application quitting.
        loop.scene().BroadcastQuit();
        return 0;
    }
};

} // namespace

std::unique_ptr<Backend> CreateHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

} // namespace engine
