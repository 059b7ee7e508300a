// Drawing only what changed: a still scene is drawn once and then left on screen, each change
// (a moved object, a new colour, a label's text, a hidden panel, a moved camera, a delayed call
// that changes something) draws exactly one frame, and something moving every frame draws every
// frame. Captures always read a drawn frame.
#include "look_fixture.h"

#include "engine/core/game_object.h"
#include "engine/platform/sdl/demo_scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"

#include <functional>

namespace {

class IdleFrames : public look::LookTest {
protected:
    void SetUp() override {
        look::LookTest::SetUp();
        Open();
        scene.Load([this](engine::Scene& s) { demo = engine::BuildDemoScene(s); });
        demo->spin = false;
        Frames(2);
        demo->hearts->Stop();
        demo->hearts->Clear();
        Frames(3);
    }
    long long Drawn() const { return session->Stats().renderedFrames; }

    engine::DemoController* demo = nullptr;
};

TEST_F(IdleFrames, AStillSceneDrawsNothing) {
    const long long before = Drawn();
    Frames(30);
    EXPECT_EQ(Drawn(), before);
    EXPECT_FALSE(session->LastFrameDrawn());
}

TEST_F(IdleFrames, EachChangeDrawsExactlyOneFrame) {
    struct Change {
        const char* what;
        std::function<void(engine::DemoController&)> apply;
    };
    const Change changes[] = {
        {"an object moved", [](engine::DemoController& d) { d.box->transform().localPosition.x += 0.1f; }},
        {"a material recoloured", [](engine::DemoController& d) { d.sphere->material().color = {0.2f, 0.6f, 0.9f, 1.0f}; }},
        {"a label's text", [](engine::DemoController& d) { d.label->SetText("Changed"); }},
        {"a panel hidden", [](engine::DemoController& d) { d.panel->SetActive(false); }},
        {"the camera turned", [](engine::DemoController& d) { d.camera->transform().LookAt({0.3f, 0.9f, 0.0f}); }},
        {"the camera's field of view", [](engine::DemoController& d) { d.camera->fieldOfView = 40.0f; }},
    };
    for (const Change& c : changes) {
        const long long before = Drawn();
        c.apply(*demo);
        Frames(10);
        EXPECT_EQ(Drawn() - before, 1) << c.what;
    }
}

TEST_F(IdleFrames, ADelayedCallThatChangesSomethingDrawsOnceWhenItRuns) {
    demo->CallLater("Recolour", 0.25, [this] { demo->box->material().color = {0.9f, 0.3f, 0.3f, 1.0f}; });
    const long long before = Drawn();
    Frames(10);
    EXPECT_EQ(Drawn(), before) << "nothing changed yet";
    Frames(20);
    EXPECT_EQ(Drawn() - before, 1);
}

TEST_F(IdleFrames, MovementDrawsEveryFrame) {
    demo->spin = true;
    long long before = Drawn();
    Frames(8);
    EXPECT_EQ(Drawn() - before, 8) << "a spinning box";
    demo->spin = false;
    Frames(2);
    demo->hearts->Play();
    Frames(20);  // the first hearts are out
    before = Drawn();
    Frames(8);
    EXPECT_EQ(Drawn() - before, 8) << "live particles";
}

TEST_F(IdleFrames, ACaptureOfAnUndrawnFrameIsTheScene) {
    const engine::sdl::FrameImage drawn = Shot();
    Frames(5);
    const engine::sdl::FrameImage again = Shot();
    ASSERT_EQ(drawn.pixels.size(), again.pixels.size());
    EXPECT_TRUE(drawn.pixels == again.pixels) << "a skipped frame still captures the picture on screen";
}

} // namespace
