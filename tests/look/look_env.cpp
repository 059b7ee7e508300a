// The pixel tests need no display and no sound card: SDL's offscreen video driver (Mesa's
// software renderer) and its dummy audio driver, unless the caller chose others. Mesa keeps a
// few hundred bytes until exit, which LeakSanitizer would report, so leak checks are off here.
// ctest runs many pixel tests at once, so the software rasteriser gets two threads each rather
// than one per core (the pictures do not depend on the count). Every capture of a kept frame
// (drawn again only where it changed) is checked against the same frame drawn whole: a single
// stale pixel in any picture of any test fails the run.
#include "engine/platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
const bool g_drivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("DAYCARE_CHECK_KEPT_FRAME", "1", 0);
    return true;
}();

class KeptFrames : public ::testing::Environment {
public:
    void TearDown() override {
        EXPECT_EQ(engine::SdlSession::KeptFrameMismatches(), 0) << "captures whose kept frame was not the frame drawn whole (see the log)";
    }
};
::testing::Environment* const g_keptFrames = ::testing::AddGlobalTestEnvironment(new KeptFrames);
} // namespace
