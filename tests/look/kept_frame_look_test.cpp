// The kept frame: a nursery day drawn frame after frame only where it changed (babies breathing,
// a baby crying, the tutorial's hand) is, pixel for pixel, the same day drawn whole
// once more. A box drawn too small would leave a stale copy of a moved arm behind.
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/application.h"

namespace {

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

using Kept = engine::SdlSession::KeptFrame;

class KeptFrameLook : public ::testing::TestWithParam<Kept> {};

TEST_P(KeptFrameLook, ADayDrawnWhereItChangedIsTheDayDrawnWhole) {
    support::Nursery n;
    // Day 7: four babies on their seats.
    n.SaveReturningPlayer();
    n.store().SetInt(K("dayCount"), 6);
    std::string error;
    auto session = look::OpenOffscreen(error);
    ASSERT_TRUE(session) << error;
    ASSERT_EQ(session->Samples(), 0) << "single-sampled screens keep their frame";
    session->SetKeptFrame(GetParam());
    session->Attach(n.loop);
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies(4));

    const long long screen = (long long)session->Width() * session->Height();
    int partial = 0;
    for (int i = 0; i < 180; ++i) {
        session->Frame(n.loop, 1.0 / 60);
        if (session->LastFrameDrawn() && session->Stats().redrawnPixels < screen) ++partial;
        session->Present();
    }
    const engine::sdl::FrameImage kept = session->Capture();
    // The same frame drawn whole into the kept frame (a window's own format may round a blend
    // or a depth differently, which is not what this test is about).
    session->SetRedrawEveryFrame(true);
    session->Redraw();
    EXPECT_EQ(session->Stats().redrawnPixels, screen);
    const engine::sdl::FrameImage whole = session->Capture();
    session->Detach();
    n.scene.Clear();

    EXPECT_GT(partial, 60) << "most frames of a seated day redraw a part of the screen";
    ASSERT_EQ(kept.pixels.size(), whole.pixels.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) differing += kept.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differing, 0u);
    std::string err;
    const std::string name = GetParam() == Kept::Window ? "window" : "framebuffer";
    EXPECT_TRUE(engine::sdl::WritePng(kept, "kept-frame-day-" + name + ".png", err)) << err;
}

// The offscreen driver's window keeps its own pixels; a window elsewhere needs the framebuffer.
INSTANTIATE_TEST_SUITE_P(InTheWindowOrAFramebuffer, KeptFrameLook, ::testing::Values(Kept::Window, Kept::Framebuffer),
                         [](const ::testing::TestParamInfo<Kept>& p) { return p.param == Kept::Window ? "Window" : "Framebuffer"; });

} // namespace
