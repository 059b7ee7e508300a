// The scene probe sees what a player sees: a node made again at a path it looked at before is
// the one it finds (never the dead one it kept), a missing node, label or UI rectangle reads as
// nothing rather than failing, and a press at a button's centre reaches it only when nothing is
// drawn over it.
#include "content/scene_probe.h"
#include "engine/runtime_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

class SceneProbeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(540, 960);  // 1.5 pixels per canvas unit
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    // A 100 x 100 image at canvas point `at`, a button when `button`.
    GameObject* Box(const std::string& name, glm::vec2 at, bool button) {
        GameObject* o = scene.CreateObject(name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 100};
        rt->anchoredPosition = at - glm::vec2(180, 320);
        o->AddComponent<Image>();
        if (button) o->AddComponent<Button>();
        return o;
    }
    GameObject* canvas = nullptr;
    content::SceneProbe probe{scene};
};

TEST_F(SceneProbeTest, ANodeMadeAgainAtAPathItSawIsTheOneFound) {
    GameObject* first = Box("Go", {180, 320}, true);
    EXPECT_EQ(probe.Node("Canvas/Go"), first);
    scene.DestroyImmediate(first);
    EXPECT_EQ(probe.Node("Canvas/Go"), nullptr);
    GameObject* second = Box("Go", {180, 320}, true);
    EXPECT_EQ(probe.Node("Canvas/Go"), second);
    second->SetActive(false);
    EXPECT_FALSE(probe.Visible("Canvas/Go"));
    EXPECT_TRUE(probe.Visible("Canvas"));
}

TEST_F(SceneProbeTest, WhatIsNotThereReadsAsNothing) {
    scene.CreateObject("Bare", &canvas->transform());  // no label, no rectangle, no button
    for (const char* path : {"Canvas/Missing", "Canvas/Bare"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(probe.Label(path), "");
        EXPECT_EQ(probe.TextOf(path), nullptr);
        EXPECT_EQ(probe.Centre(path), glm::vec2(-1));
        EXPECT_EQ(probe.ButtonOf(path), nullptr);
        EXPECT_FALSE(probe.Reaches(path));
    }
    EXPECT_FALSE(probe.Visible("Canvas/Missing"));
    EXPECT_TRUE(probe.Visible("Canvas/Bare"));
}

TEST_F(SceneProbeTest, APressAtTheCentreReachesTheButtonUnlessSomethingCoversIt) {
    Box("Go", {100, 200}, true);
    EXPECT_EQ(probe.Centre("Canvas/Go"), Canvas::CanvasToScreen({100, 200}));
    EXPECT_TRUE(probe.Reaches("Canvas/Go"));
    GameObject* cover = Box("Cover", {100, 200}, false);  // drawn after it, so over it
    EXPECT_FALSE(probe.Reaches("Canvas/Go"));
    cover->SetActive(false);
    EXPECT_TRUE(probe.Reaches("Canvas/Go"));
}

TEST(SceneProbeScreen, OnlyPointsInsideTheScreenCanBePressed) {
    Screen::SetSize(540, 960);
    struct Case { glm::vec2 at; bool on; };
    for (const Case c : {Case{{0, 0}, true}, Case{{539.5f, 959.5f}, true}, Case{{540, 10}, false},
                         Case{{10, 960}, false}, Case{{-0.5f, 10}, false}, Case{{10, -1}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(content::SceneProbe::OnScreen(c.at), c.on);
    }
}

} // namespace
