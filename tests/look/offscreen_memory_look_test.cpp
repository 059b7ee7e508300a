// The nursery drawn for ten seconds on SDL's offscreen driver (what CI and screenshots use) keeps
// its resident memory flat: a frame must not leave anything behind in the driver or the caches.
#include "look_fixture.h"
#include "harness/nursery.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST(OffscreenMemory, SixHundredFramesKeepResidentMemoryFlat) {
    support::Nursery n;
    std::string error;
    auto session = look::OpenOffscreen(error);
    ASSERT_TRUE(session) << error;
    session->Attach(n.loop);
    n.Build();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            session->Frame(n.loop, 1.0 / 60);
            session->Present();
        }
    };
    // Warm-up: fonts, shaders, the first uploads and the preloader's hand-over at 2.5 s.
    frames(200);
    const double settled = ResidentMegabytes();
    double highest = settled;
    for (int i = 0; i < 10; ++i) {
        frames(60);
        highest = std::max(highest, ResidentMegabytes());
    }
    // Before the driver was held to one frame in flight this grew by about 1 MB a frame.
    EXPECT_LT(highest - settled, 8.0) << "resident " << settled << " MB after the warm-up, " << highest << " MB at most";
    session->Detach();
    n.scene.Clear();
}

} // namespace
