// Painting textures in code: shapes land where their y-up coordinates say, edges are
// anti-aliased, and uploads register or refresh a texture for the renderer.
#include "engine/render/texture_painter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Draws shapes with TexturePainter and reads back single packed pixels, with red in the low byte
// and alpha in the high one. Coordinates given to the shapes and to Pixel grow upwards, while the
// vector in Data starts at the top row, and the tests look through both views. The upload test
// follows one id through the static Textures registry, from Upload through UploadTo to Release.
uint32_t Alpha(uint32_t p) { return p >> 24; }
uint32_t Red(uint32_t p) { return p & 0xFF; }

TEST(TexturePainter, ShapesCoverTheirInsideOnly) {
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* shape;
        void (*paint)(TexturePainter&, Color);
        // Both points are y-up pixel positions. For the arc, (32, 48) is 16 above the centre, at
        // 90 degrees and on the band, while (32, 16) is at 270 degrees; with y pointing down the
        // two would swap.
        glm::ivec2 inside, outside;
    } cases[] = {
        {"circle", [](TexturePainter& p, Color c) { p.Circle({32, 32}, 10, c); }, {32, 32}, {32, 45}},
        {"ring", [](TexturePainter& p, Color c) { p.Ring({32, 32}, 20, 4, c); }, {52, 32}, {32, 32}},
        {"rounded rect", [](TexturePainter& p, Color c) { p.RoundedRect({10, 10}, {40, 20}, 8, c); }, {30, 20}, {11, 11}},
        {"line", [](TexturePainter& p, Color c) { p.Line({5, 5}, {60, 5}, 4, c); }, {30, 5}, {30, 12}},
        {"arc (upper half)", [](TexturePainter& p, Color c) { p.Arc({32, 32}, 16, 4, 0, 180, c); }, {32, 48}, {32, 16}},
        {"heart", [](TexturePainter& p, Color c) { p.Heart({32, 32}, 40, c); }, {32, 30}, {32, 56}},
        {"tear drop", [](TexturePainter& p, Color c) { p.TearDrop({32, 32}, 40, c); }, {32, 20}, {20, 50}},
    };
    for (const Case& c : cases) {
        // A new painter for each case keeps earlier shapes out of the samples. It has no fill
        // colour, so an untouched pixel has alpha 0.
        TexturePainter p(64, 64);
        c.paint(p, red);
        EXPECT_EQ(p.Pixel(c.inside.x, c.inside.y), PackRGBA(1, 0, 0, 1)) << c.shape << " inside";
        EXPECT_EQ(Alpha(p.Pixel(c.outside.x, c.outside.y)), 0u) << c.shape << " outside";
    }
}

TEST(TexturePainter, YGrowsUpwardsWhileRowZeroStaysTheTopRow) {
    TexturePainter p(8, 8);
    p.Circle({4, 7}, 1.0f, {1, 1, 1, 1});  // near the top edge
    const TextureData& d = p.Data();
    EXPECT_GT(Alpha(d.pixels[0 * 8 + 4]), 0u) << "the first row of pixels is the top";
    // Row 7 is y = 0, far below a circle of radius 1 at y = 7; if the rows were stored bottom
    // first, this check and the one above would both fail.
    EXPECT_EQ(Alpha(d.pixels[7 * 8 + 4]), 0u);
}

TEST(TexturePainter, EdgesAreAntiAliasedAndBlendOver) {
    TexturePainter p(32, 32, Color{0, 0, 1, 1});
    p.Circle({16, 16}, 8.3f, Color{1, 0, 0, 1});
    // The circle ends at 16 + 8.3 = 24.3, a fraction of the way into the pixel, so its red must be
    // strictly between none and full.
    const uint32_t edge = p.Pixel(24, 16);  // the edge crosses this pixel
    EXPECT_GT(Red(edge), 0u);
    EXPECT_LT(Red(edge), 255u);
    EXPECT_EQ(Alpha(edge), 255u) << "over an opaque background the result stays opaque";
}

TEST(TexturePainter, UploadRegistersAndUploadToRefreshes) {
    TexturePainter first(4, 4, Color{1, 1, 1, 1});
    const TextureId id = first.Upload("face");
    ASSERT_NE(Textures::Get(id), nullptr);
    EXPECT_EQ(Textures::Get(id)->name, "face");
    // Copied out as a number, because UploadTo changes the same texture in place and the old value
    // is needed for the comparison.
    const uint32_t revision = Textures::Get(id)->revision;
    TexturePainter second(4, 4, Color{1, 0, 0, 1});
    second.UploadTo(id);
    EXPECT_EQ(Textures::Get(id)->revision, revision + 1) << "the renderer uploads it again";
    EXPECT_EQ(Textures::Get(id)->pixels[0], PackRGBA(1, 0, 0, 1));
    EXPECT_EQ(Textures::Get(id)->name, "face");
    Textures::Release(id);
}

} // namespace
