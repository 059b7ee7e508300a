// The demo scene drawn with no display: the box and sphere appear where the camera projects
// them, the panel's label leaves text pixels inside the panel, and a click posted at the
// button's centre reaches its handler.
#include "look_fixture.h"

#include "engine/platform/sdl/demo_scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <glm/glm.hpp>

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

// Each test gets a fresh fixture, so SetUp opens a session and builds the demo scene anew, and
// nothing a test changes in the demo reaches the next one. Positions are in screen pixels with y
// growing upward, the same convention the image reads use, so a projected point or a scaled
// rectangle can index a captured frame directly.
class DemoSceneLook : public look::LookTest {
protected:
    void SetUp() override {
        LookTest::SetUp();
        Open();
        scene.Load([this](engine::Scene& s) { demo = engine::BuildDemoScene(s); });
        // Spinning has to stop before the frames run, so that a position projected after a capture
        // still matches what the capture shows.
        demo->spin = false;
        Frames(3);
    }
    // Projects the mesh's origin, not its bounds, and drops the fraction to get a whole pixel.
    glm::ivec2 ScreenOf(const engine::MeshRenderer& r) const {
        const glm::vec3 s = demo->camera->WorldToScreenPoint(r.transform().Position());
        return {int(s.x), int(s.y)};
    }
    // Canvas units times the canvas scale give pixels: at a scale of 0.5, a rect 200 wide covers
    // 100 pixels. The object must have a RectTransform, as the result is dereferenced unchecked.
    engine::Rect PixelsOf(const engine::GameObject& o) const {
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->CanvasRect();
        const float k = engine::Canvas::ScaleFactor();
        return {r.x * k, r.y * k, r.w * k, r.h * k};
    }

    // Null until the load callback in SetUp assigns it.
    engine::DemoController* demo = nullptr;
};

TEST_F(DemoSceneLook, MeshesAreDrawnWhereTheCameraProjectsThem) {
    const engine::sdl::FrameImage image = Shot();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    const Rgb background = Unpack(image.At(4, image.height - 4));  // the clear colour, top left

    struct Case {
        const char* name;
        engine::MeshRenderer* renderer;
        // Compares channels with each other instead of with one exact colour, which leaves room
        // for shading. For the box, 200,170,150 passes because 200 exceeds both 185 and 175.
        bool (*looksRight)(Rgb);
    } cases[] = {
        {"peach box", demo->box, [](Rgb c) { return c.r > c.g + 15 && c.r > c.b + 25; }},
        {"skin-coloured sphere", demo->sphere, [](Rgb c) { return c.r > 120 && c.r >= c.g && c.g >= c.b; }},
    };
    for (const Case& c : cases) {
        const glm::ivec2 p = ScreenOf(*c.renderer);
        // An assertion, not an expectation: it ends the test before a point outside the image is
        // read.
        ASSERT_TRUE(p.x > 0 && p.x < image.width && p.y > 0 && p.y < image.height) << c.name << " projects off screen";
        const Rgb centre = Unpack(image.At(p.x, p.y));
        EXPECT_GT(Distance(centre, background), 40) << c.name << " is not drawn at " << p.x << "," << p.y;
        EXPECT_TRUE(c.looksRight(centre)) << c.name << " has colour " << centre.r << "," << centre.g << "," << centre.b;
    }
    // Far to the side of the box there is only floor or wall, no box colour.
    const glm::ivec2 box = ScreenOf(*demo->box);
    const Rgb side = Unpack(image.At(2, box.y));
    const Rgb boxColour = Unpack(image.At(box.x, box.y));
    EXPECT_GT(Distance(side, boxColour), 40);
}

TEST_F(DemoSceneLook, LabelLeavesTextPixelsInsideThePanel) {
    const engine::sdl::FrameImage image = Shot();
    const engine::Rect panel = PixelsOf(*demo->panel);
    const engine::Rect label = PixelsOf(demo->label->gameObject());
    int ink = 0, panelWhite = 0;
    // The 20 pixel inset keeps the panel's border out of both counts.
    for (int y = int(panel.y) + 20; y < int(panel.y + panel.h) - 20; ++y)
        for (int x = int(panel.x) + 20; x < int(panel.x + panel.w) - 20; ++x) {
            const Rgb c = Unpack(image.At(x, y));
            // 61,44,78 counts as ink; a blended edge pixel such as 200,195,205 counts as neither
            // ink nor white.
            const bool dark = c.r < 140 && c.g < 120 && c.b < 150;  // plum text
            if (dark) {
                ++ink;
                EXPECT_TRUE(label.Contains({float(x), float(y)})) << "ink outside the label at " << x << "," << y;
            }
            if (c.r > 240 && c.g > 240 && c.b > 240) ++panelWhite;
        }
    EXPECT_GT(ink, 300) << "the label drew no text";
    // The third is taken of the whole panel, though only the inset area was counted. For 300 by
    // 200 pixels, 20000 of the 41600 scanned must be white, leaving space for the text and the
    // button.
    EXPECT_GT(panelWhite, int(panel.w * panel.h) / 3) << "the panel is not white";
}

TEST_F(DemoSceneLook, ClickReachesTheButtonOnlyOverIt) {
    const engine::Rect button = PixelsOf(demo->button->gameObject());
    const engine::Rect panel = PixelsOf(*demo->panel);
    struct Case {
        const char* where;
        glm::vec2 at;
        int clicks;
    } cases[] = {
        {"button centre", button.Center(), 1},
        {"panel beside the button", {panel.x + 12, button.Center().y}, 0},
        {"empty screen below", {button.Center().x, 200}, 0},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the expected number is that case's own clicks and not a
        // running total.
        demo->clicks = 0;
        session->PostMouseButton(c.at, true);
        Frames(1);
        session->PostMouseButton(c.at, false);
        Frames(1);
        EXPECT_EQ(demo->clicks, c.clicks) << c.where;
    }
    // Clearing the counter directly leaves the label alone, so it should still hold the text from
    // the first case's click after the two misses.
    EXPECT_EQ(demo->label->text(), "Tapped 1 time");
}

TEST_F(DemoSceneLook, PortraitCameraDrawsIntoTheTextureTheUiShows) {
    const engine::sdl::FrameImage image = Shot();
    const engine::Rect picture = PixelsOf(*demo->portrait);
    const Rgb centre = Unpack(image.At(int(picture.Center().x), int(picture.Center().y)));
    const Rgb corner = Unpack(image.At(int(picture.x) + 3, int(picture.y + picture.h) - 3));
    EXPECT_TRUE(centre.r > 150 && centre.r > centre.b) << "the sphere's face fills the middle: " << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_TRUE(corner.b > corner.r) << "the portrait camera's sky shows in the corner: " << corner.r << "," << corner.g << "," << corner.b;
    // Upright: the dark hair is at the top of the picture, none at the bottom.
    int hairTop = 0, hairBottom = 0;
    // A fifth of the height: 30 rows for a picture 150 pixels high.
    const int band = int(picture.h * 0.2f);
    for (int x = int(picture.x); x < int(picture.x + picture.w); ++x)
        for (int k = 0; k < band; ++k) {
            // The red minus blue test is what rejects grey: 110,70,50 differs by 60 and counts,
            // while 100,90,80 differs by only 20.
            auto dark = [](Rgb c) { return c.r < 150 && c.g < 110 && c.r - c.b > 35; };  // brown hair, not the grey shade under the chin
            // This walks down from the top row while the next line walks up from the bottom one,
            // so a flipped picture would swap the two counts.
            hairTop += dark(Unpack(image.At(x, int(picture.y + picture.h) - 1 - k)));
            hairBottom += dark(Unpack(image.At(x, int(picture.y) + k)));
        }
    EXPECT_GT(hairTop, 40);
    EXPECT_EQ(hairBottom, 0);
}

TEST_F(DemoSceneLook, HiddenButtonTakesNoClick) {
    // Measured while the button is still active, so the click lands exactly where it was shown.
    const glm::vec2 centre = PixelsOf(demo->button->gameObject()).Center();
    demo->button->gameObject().SetActive(false);
    session->PostMouseButton(centre, true);
    Frames(1);
    session->PostMouseButton(centre, false);
    Frames(1);
    EXPECT_EQ(demo->clicks, 0);
}

} // namespace
