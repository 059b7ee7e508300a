// Software GL defaults: on Mesa's rasterisers the window starts without multisampling unless
// DAYCARE_MSAA asks for samples, and llvmpipe's thread count is capped unless already set.
#include "look_fixture.h"

#include "engine/platform/sdl/sdl_window.h"

namespace {

TEST(SoftwareGl, RenderersAreToldApart) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Software Rasterizer (swrast)", true},
                          {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6)", false},
                          {"", false}};
    for (const Case& c : cases) EXPECT_EQ(engine::sdl::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

TEST(SoftwareGl, ThreadCapKeepsOneToFour) {
    EXPECT_EQ(engine::sdl::SoftwareRenderThreads(0), 1);
    EXPECT_EQ(engine::sdl::SoftwareRenderThreads(1), 1);
    EXPECT_EQ(engine::sdl::SoftwareRenderThreads(4), 2);
    EXPECT_EQ(engine::sdl::SoftwareRenderThreads(15), 4);
    EXPECT_EQ(engine::sdl::SoftwareRenderThreads(64), 4);
}

class SoftwareGlLook : public look::LookTest {};

TEST_F(SoftwareGlLook, NoMultisamplingUnlessAsked) {
    {
        look::ScopedEnv msaa("DAYCARE_MSAA", nullptr);
        Open();
        EXPECT_EQ(session->Samples(), 0) << "llvmpipe pays a whole pass per sample";
        session->Detach();
        session.reset();
    }
    {
        look::ScopedEnv msaa("DAYCARE_MSAA", "4");
        Open();
        EXPECT_EQ(session->Samples(), 4);
        session->Detach();
        session.reset();
    }
    {
        look::ScopedEnv msaa("DAYCARE_MSAA", "0");
        engine::SessionDesc desc;
        desc.samples = 4;
        Open(desc);
        EXPECT_EQ(session->Samples(), 0) << "the variable wins over the program's own wish";
    }
}

TEST_F(SoftwareGlLook, ThreadCountTheUserSetIsKept) {
    // look_env.cpp set 2 before any context: opening a window must not change it.
    Open();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2");
}

} // namespace
