// The pixel tests need no display and no sound card: SDL's offscreen video driver (Mesa's
// software renderer) and its dummy audio driver, unless the caller chose others. Mesa keeps a
// few hundred bytes until exit, which LeakSanitizer would report, so leak checks are off here.
// ctest runs many pixel tests at once, so the software rasteriser gets two threads each rather
// than one per core (the pictures do not depend on the count).
#include <cstdlib>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
const bool g_drivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    return true;
}();
} // namespace
