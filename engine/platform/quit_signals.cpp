/*
 * Turns SIGTERM and SIGINT into an ordinary quit through a detached watcher thread. Install blocks
 * the signals and starts Watch, which sleeps in sigwait, records the signal, asks the application
 * to quit and then polls for Done until the grace time runs out.
 */
#include "engine/platform/quit_signals.h"

#include "engine/core/application.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

std::atomic<int> g_received{0};
std::atomic<bool> g_done{false};
sigset_t g_set;

// Uses nothing but atomics and write(2): it runs beside the main thread at any moment.
void* Watch(void*) {
    int sig = 0;
    if (sigwait(&g_set, &sig) != 0) return nullptr;
    g_received = sig;
    Application::Quit();
    for (int waited = 0; waited < QuitSignals::kGraceMilliseconds; waited += 10) {
        if (g_done) return nullptr;
        // Steps of 10 ms, so up to 100 checks of g_done.
        const timespec step{0, 10'000'000};
        nanosleep(&step, nullptr);
    }
    char line[160];
    const int n = std::snprintf(line, sizeof line,
                                "[warning] quit: %s came and the game did not stop within a second; leaving now with "
                                "the save as last flushed\n",
                                sig == SIGINT ? "SIGINT" : "SIGTERM");
    if (n > 0) (void)!::write(2, line, size_t(n));
    // Skips static destructors and atexit handlers, which could clash with the main thread still
    // running. SIGINT gives 130, SIGTERM 143.
    _exit(128 + sig);
}

} // namespace

void QuitSignals::Install() {
    sigemptyset(&g_set);
    sigaddset(&g_set, SIGTERM);
    sigaddset(&g_set, SIGINT);
    // Must come before the thread starts, since it inherits the mask and sigwait needs the signals
    // blocked.
    pthread_sigmask(SIG_BLOCK, &g_set, nullptr);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Watch, nullptr) == 0) pthread_detach(thread);
    else pthread_sigmask(SIG_UNBLOCK, &g_set, nullptr);  // no watcher: the signals keep their default
}

int QuitSignals::Received() { return g_received; }

void QuitSignals::Done() { g_done = true; }

} // namespace engine
