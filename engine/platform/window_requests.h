// engine/platform/window_requests.h — what a program driving the game (the monkey) may ask of
// the window, as the person at the screen would do it: drag it to a new size, or minimise it
// for a while. The windowed backend carries a request out through the window system, so the
// game sees exactly the events a person's hand would cause; without a window (headless) there
// is no handler and Available() is false. Main thread only.
//
//   if (WindowRequests::Available()) WindowRequests::Resize(480, 800);
#pragma once
#include <functional>

namespace engine {

class WindowRequests {
public:
    struct Handler {
        std::function<void(int width, int height)> resize;  // window size in pixels
        std::function<void(double seconds)> minimise;         // restored after that much real time
    };

    static bool Available() { return bool(handler_.resize); }
    static void Resize(int width, int height) {
        if (handler_.resize) handler_.resize(width, height);
    }
    static void Minimise(double seconds) {
        if (handler_.minimise) handler_.minimise(seconds);
    }

    // The backend that owns the window installs its handler, and clears it (an empty Handler)
    // before the window goes.
    static void Install(Handler handler) { handler_ = std::move(handler); }

private:
    static inline Handler handler_;
};

} // namespace engine
