// The smaller levels of a texture: each pixel is the rounded mean of its 2 x 2 block, channel by
// channel (no channel spills into the next), and odd or thin sizes stop at 1 x 1 without
// reading outside the level above.
#include "engine/render/mip_chain.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MipChain, EachPixelAveragesItsBlock) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint32_t> pixels;
        int halfWidth, halfHeight;
        std::vector<uint32_t> half;
    } cases[] = {
        {"full channels do not carry", 2, 2, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 1, 1, {0xFFFFFFFFu}},
        {"rounded per channel", 2, 2, {0x00000001u, 0x00000100u, 0x00010000u, 0x01030201u}, 1, 1, {0x00010101u}},
        {"mean of four", 2, 2, {0x10203040u, 0x30405060u, 0x50607080u, 0x708090A0u}, 1, 1, {0x40506070u}},
        {"odd width leaves the last column out", 3, 1, {0x00000010u, 0x00000030u, 0x000000FFu}, 1, 1, {0x00000020u}},
        {"a column halves its height only", 1, 4, {0x04u, 0x08u, 0x10u, 0x20u}, 1, 2, {0x06u, 0x18u}},
    };
    for (const Case& c : cases) {
        int w = c.width, h = c.height;
        const std::vector<uint32_t> half = HalveRgba8(c.pixels, w, h);
        EXPECT_EQ(w, c.halfWidth) << c.what;
        EXPECT_EQ(h, c.halfHeight) << c.what;
        EXPECT_EQ(half, c.half) << c.what;
    }
}

TEST(MipChain, AWideTextureEndsAtOnePixel) {
    int w = 64, h = 8, levels = 0;
    std::vector<uint32_t> level(size_t(w) * h, 0x80402010u);
    while (w > 1 || h > 1) {
        level = HalveRgba8(level, w, h);
        ++levels;
        ASSERT_EQ(level.size(), size_t(w) * h);
    }
    EXPECT_EQ(levels, 6);  // 32x4, 16x2, 8x1, 4x1, 2x1, 1x1
    EXPECT_EQ(level, std::vector<uint32_t>{0x80402010u});
}

} // namespace
