// engine/core/start_up_task.h — start-up work that may run beside the main thread: on its
// own thread where the platform has threads, inline (at once, on the caller's thread) where it
// has none, as in the page. Destroying the task waits for the work.
//   engine::StartUpTask sounds([] { content::SoundLibrary(); });
#pragma once
#include <functional>
#include <thread>

namespace engine {

class StartUpTask {
public:
    explicit StartUpTask(std::function<void()> work);
    ~StartUpTask();
    StartUpTask(const StartUpTask&) = delete;
    StartUpTask& operator=(const StartUpTask&) = delete;

    // Whether start-up work runs on threads on this platform.
    static constexpr bool kThreaded =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        false;
#else
        true;
#endif

private:
    std::thread thread_;
};

} // namespace engine
