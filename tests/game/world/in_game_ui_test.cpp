// The marker that follows a world point: hidden until Init, placed late in every frame through
// the main camera as found then, and hidden again by HideMeter; a point behind the camera still
// gives a position.
#include "engine/runtime_fixture.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/world/in_game_ui.h"

using namespace engine;
using namespace game;

namespace {

class InGameUITest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(360, 640);
        GameObject* cam = scene.CreateObject("MainCamera");
        cam->transform().localPosition = {0, 0, -10};
        camera = cam->AddComponent<Camera>();
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        GameObject* holder = scene.CreateObject("Marker", &canvas->transform());
        holder->AddComponent<RectTransform>();
        base = scene.CreateObject("Bubble", &holder->transform());
        Scene::BuildScope build(scene);
        marker = holder->AddComponent<InGameUI>();
        marker->baseObj = base;
        marker->localOffset = {0, 1, 0};
    }
    glm::vec2 At() const { return marker->GetComponent<RectTransform>()->anchoredPosition; }
    Camera* camera = nullptr;
    GameObject* base = nullptr;
    InGameUI* marker = nullptr;
};

TEST_F(InGameUITest, FollowsItsPointLateEachFrameUntilHidden) {
    EXPECT_FALSE(base->ActiveSelf()) << "hidden from creation";
    Frames(1);
    EXPECT_EQ(At(), glm::vec2(0.0f)) << "not placed before Init";
    marker->Init({0, -1, 0});
    EXPECT_TRUE(base->ActiveSelf());
    Frames(1);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    EXPECT_NEAR(At().y, 0.0f, 1e-3f) << "the point plus its offset is the middle of the view";
    marker->targetPos = {2, -1, 0};
    camera->transform().localPosition = {0, 0, -20};  // the camera as found this frame
    Frames(1);
    const glm::vec3 v = camera->WorldToViewportPoint({2, 0, 0});
    EXPECT_NEAR(At().x, (v.x - 0.5f) * 360.0f, 1e-2f);
    marker->targetPos = {0, -1, -30};  // behind the camera: still a position, as it comes
    Frames(1);
    EXPECT_TRUE(std::isfinite(At().x) && std::isfinite(At().y));
    marker->HideMeter();
    const glm::vec2 last = At();
    marker->targetPos = {3, 3, 0};
    Frames(1);
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_EQ(At(), last) << "a hidden marker stays put";
}

} // namespace
