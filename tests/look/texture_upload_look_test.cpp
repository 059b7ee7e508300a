// Textures on the GPU alone: once a texture painted on demand is drawn, the window keeps only
// the driver's copy, yet it can still be replaced (the new picture is drawn), drawn again after
// a revision bump (the same picture, painted anew), and drawn by a second window of the same
// process, which finds no pixels left by the first.
#include "look_fixture.h"

#include "engine/core/game_object.h"
#include "engine/render/texture_painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Color;
using engine::TexturePainter;
using engine::Textures;

class TextureUploadLook : public look::LookTest {
protected:
    void SetUp() override {
        look::LookTest::SetUp();
        texture = TexturePainter::Deferred(16, 16, Color{1, 0, 0, 1}, "red", [](TexturePainter&) {});
        scene.Load([this](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::RectTransform>();
            engine::GameObject* picture = s.CreateObject("Picture", &canvas->transform());
            picture->AddComponent<engine::RectTransform>()->Stretch();
            image = picture->AddComponent<engine::RawImage>();
            image->texture = texture;
        });
    }
    void TearDown() override {
        look::LookTest::TearDown();
        Textures::Release(texture);
    }
    // The colour in the middle of a fresh frame.
    look::Rgb Middle() {
        image->color.a = image->color.a > 0.99f ? 0.999f : 1.0f;  // a change, so the frame is drawn
        const engine::sdl::FrameImage shot = Shot();
        return look::Unpack(shot.At(shot.width / 2, shot.height / 2));
    }
    bool Near(look::Rgb a, look::Rgb b) { return look::Distance(a, b) < 12; }

    engine::TextureId texture;
    engine::RawImage* image = nullptr;
};

TEST_F(TextureUploadLook, ADroppedCopyIsStillReplacedRedrawnAndDrawnByANewWindow) {
    const look::Rgb red{255, 0, 0}, blue{0, 0, 255};
    Open();
    EXPECT_TRUE(Near(Middle(), red));
    EXPECT_TRUE(Textures::Get(texture)->pixels.empty()) << "only the driver's copy is kept";

    Textures::Touch(texture);
    EXPECT_TRUE(Near(Middle(), red)) << "a revision bump paints the same picture again";

    session->Detach();
    session.reset();
    Open();
    EXPECT_TRUE(Near(Middle(), red)) << "a second window of the process";

    TexturePainter(16, 16, Color{0, 0, 1, 1}).UploadTo(texture);
    EXPECT_TRUE(Near(Middle(), blue)) << "new pixels replace the picture";
    Textures::Touch(texture);
    EXPECT_TRUE(Near(Middle(), blue)) << "and stay after the next upload";
}

} // namespace
