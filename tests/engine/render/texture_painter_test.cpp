// Painting textures in code: shapes land where their y-up coordinates say, edges are
// anti-aliased, and uploads register or refresh a texture for the renderer. A texture painted
// on demand makes the same pixels every time they are wanted, so they can be dropped after an
// upload; pixels uploaded over it are its only copy and are kept.
#include "engine/render/texture_painter.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks TexturePainter by reading back single packed pixels rather than comparing whole images;
// red sits in the low byte and alpha in the high one. Shapes are drawn and sampled through Pixel
// in y-up coordinates, while the raw pixel vector is indexed from the top row. The upload tests
// pass through the static Textures registry, where a picture is reached by id and has to be
// released by the test. A deferred texture carries a paint callback instead of pixels:
// EnsurePixels runs it when the vector is empty, and ReleasePixels empties the vector again as
// long as the callback can still restore it.
uint32_t Alpha(uint32_t p) { return p >> 24; }
uint32_t Red(uint32_t p) { return p & 0xFF; }

TEST(TexturePainter, ShapesCoverTheirInsideOnly) {
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* shape;
        // A plain function pointer is enough because the lambdas below capture nothing; the colour
        // comes in as an argument.
        void (*paint)(TexturePainter&, Color);
        // The outside point is chosen to catch a wrong outline. For the rounded rect, (11, 11)
        // lies within the 40 by 20 box but about 9.9 from the corner's centre at (18, 18), beyond
        // the radius of 8, so square corners would fail.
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
    // In a texture 8 high, y = 7 is stored in row 0, so the circle's centre shows up at index 0 *
    // 8 + 4.
    EXPECT_GT(Alpha(d.pixels[0 * 8 + 4]), 0u) << "the first row of pixels is the top";
    EXPECT_EQ(Alpha(d.pixels[7 * 8 + 4]), 0u);
}

TEST(TexturePainter, EdgesAreAntiAliasedAndBlendOver) {
    TexturePainter p(32, 32, Color{0, 0, 1, 1});
    p.Circle({16, 16}, 8.3f, Color{1, 0, 0, 1});
    // The rim lies at x = 16 + 8.3 = 24.3, so red covers only part of pixel 24 and mixes with the
    // blue below it.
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
    const uint32_t revision = Textures::Get(id)->revision;
    TexturePainter second(4, 4, Color{1, 0, 0, 1});
    second.UploadTo(id);
    EXPECT_EQ(Textures::Get(id)->revision, revision + 1) << "the renderer uploads it again";
    EXPECT_EQ(Textures::Get(id)->pixels[0], PackRGBA(1, 0, 0, 1));
    EXPECT_EQ(Textures::Get(id)->name, "face");
    Textures::Release(id);
}

TEST(TexturePainter, ADeferredTexturePaintsWhenAskedAndAgainAfterADrop) {
    int paints = 0;
    // The callback holds paints by reference and may run at any later EnsurePixels, so the texture
    // must not be painted after this test returns; the Release at the end sees to that.
    const TextureId id = TexturePainter::Deferred(8, 8, Color{0, 0, 1, 1}, "later", [&paints](TexturePainter& p) {
        ++paints;
        p.Circle({4, 4}, 2, Color{1, 0, 0, 1});
    });
    TextureData* t = Textures::Get(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 8);
    EXPECT_TRUE(t->pixels.empty()) << "nothing is painted before it is wanted";
    EXPECT_EQ(paints, 0);
    // Taken as a copy, since ReleasePixels empties the texture's own vector and the second
    // painting is compared with this one.
    const std::vector<uint32_t> first = t->EnsurePixels();
    ASSERT_EQ(first.size(), 64u);
    EXPECT_EQ(first[0], PackRGBA(0, 0, 1, 1)) << "the fill";
    EXPECT_EQ(first[4 * 8 + 4], PackRGBA(1, 0, 0, 1)) << "the shape";
    t->EnsurePixels();
    EXPECT_EQ(paints, 1) << "pixels that are there are not painted again";
    t->ReleasePixels();
    EXPECT_TRUE(t->pixels.empty());
    EXPECT_EQ(t->EnsurePixels(), first);
    EXPECT_EQ(paints, 2);

    // Replaces the picture and ends the callback's role: the release below keeps the pixels, and
    // paints stays at 2.
    TexturePainter(8, 8, Color{0, 1, 0, 1}).UploadTo(id);
    t->ReleasePixels();
    ASSERT_EQ(t->pixels.size(), 64u) << "pixels uploaded over it are its only copy";
    EXPECT_EQ(t->EnsurePixels()[0], PackRGBA(0, 1, 0, 1)) << "the old picture never comes back";
    EXPECT_EQ(paints, 2);
    Textures::Release(id);
}

TEST(TexturePainter, PaintingOnADeferredTextureStartsFromItsPicture) {
    const TextureId id = TexturePainter::Deferred(8, 8, Color{0, 0, 1, 1}, "later", [](TexturePainter&) {});
    // Nothing has asked for the pixels yet, so building a painter on the texture has to bring its
    // blue fill into being first.
    TexturePainter more(*Textures::Get(id));
    EXPECT_EQ(more.Pixel(0, 0), PackRGBA(0, 0, 1, 1));
    more.Circle({4, 4}, 2, Color{1, 0, 0, 1});
    const TextureId copy = more.Upload("copy");
    Textures::Get(copy)->ReleasePixels();
    EXPECT_EQ(Textures::Get(copy)->pixels.size(), 64u) << "the new picture cannot be painted again, so it is kept";
    Textures::Release(copy);
    Textures::Release(id);
}

} // namespace
