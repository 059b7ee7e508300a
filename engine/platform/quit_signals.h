// engine/platform/quit_signals.h — SIGTERM and SIGINT quit the game as closing its window does:
// the frame loop stops at its next frame, the quit is broadcast (the pause time is written) and
// the store is flushed. Should the main thread not get there within a second (stuck in a long
// start-up step), the process leaves by itself with what was last flushed (the store never holds
// a half-written save), exit code 128 + the signal.
//
//   int main() {
//       engine::QuitSignals::Install();   // first, before any thread starts
//       ...run...
//       engine::QuitSignals::Done();      // quit finished: the watcher stands down
//   }
#pragma once

namespace engine {

class QuitSignals {
public:
    // Blocks both signals in this thread (and so in every thread started later) and starts the
    // one thread that waits for them. Call once.
    static void Install();
    // The signal that asked to quit, or 0.
    static int Received();
    static void Done();
    // The longest the main thread gets to finish quitting once a signal came.
    static constexpr int kGraceMilliseconds = 1000;
};

} // namespace engine
