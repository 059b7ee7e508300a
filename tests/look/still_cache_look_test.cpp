// The cache of still meshes: the day view with four babies seated, drawn with the room, its
// furniture and dressing copied from the cache, is the picture drawn mesh by mesh. Tolerance: at
// most one pixel in a thousand differs at all, and at most one in ten thousand by more than 2
// levels of a channel: where a moving mesh meets a still one at the same depth, the depth read
// back from the cache may round by one step and the other mesh wins that pixel.
#include "look_fixture.h"
#include "support/nursery.h"

#include "engine/core/application.h"
#include "engine/platform/sdl/gl_scene_renderer.h"

#include <cstdlib>

namespace {

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

TEST(StillCacheLook, TheCachedRoomIsTheRoomDrawnWhole) {
    support::Nursery n;
    // Day 7: four babies on their seats.
    n.SaveReturningPlayer();
    n.store().SetInt(K("dayCount"), 6);
    std::string error;
    auto session = look::OpenOffscreen(error);
    ASSERT_TRUE(session) << error;
    ASSERT_EQ(session->Samples(), 0) << "the cache serves single-sampled screens";
    session->Attach(n.loop);
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies(4));
    for (int i = 0; i < 2 * engine::gl::SceneRenderer::kSettleFrames; ++i) {
        session->Frame(n.loop, 1.0 / 60);
        session->Present();
    }

    session->Redraw();
    const int cached = session->Stats().cachedMeshes;
    const engine::sdl::FrameImage withCache = session->Capture();
    session->SetStaticCache(false);
    session->Redraw();
    EXPECT_EQ(session->Stats().cachedMeshes, 0);
    const engine::sdl::FrameImage whole = session->Capture();
    session->Detach();
    n.scene.Clear();

    EXPECT_GT(cached, 10) << "the room, its furniture and dressing come from the cache";
    ASSERT_EQ(withCache.pixels.size(), whole.pixels.size());
    size_t differing = 0, far = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
        const uint32_t a = withCache.pixels[i], b = whole.pixels[i];
        if (a == b) continue;
        ++differing;
        int worst = 0;
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        if (worst > 2) ++far;
    }
    EXPECT_LE(differing, whole.pixels.size() / 1000);
    EXPECT_LE(far, whole.pixels.size() / 10000) << differing << " pixels differ";
    std::string err;
    EXPECT_TRUE(engine::sdl::WritePng(withCache, "still-cache-day.png", err)) << err;
}

} // namespace
