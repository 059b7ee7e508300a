// Sliders follow a press and a drag over their rectangle; the fill and the handle show the value.
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Presses, drags and taps a 200-unit-wide slider and checks its value, its notifications and its
// fill. SetUp centres the slider on a 360 x 640 screen, so a pointer at x stands for (x - 80) /
// 200 of the range. Injected events wait for the next simulated frame, where UiEvents::Process
// handles them, so each test runs a frame between an event and the check on it.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetClock();
        Input::Reset();
        UiEvents::Reset();
        Screen::SetSize(360, 640);
        loop.systems.push_back([this] { UiEvents::Process(scene); });
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* o = scene.CreateObject("Volume", &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 20};  // x from 80 to 280
        o->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        GameObject* fill = scene.CreateObject("Fill", &o->transform());
        slider->fillRect = fill->AddComponent<RectTransform>();
        loop.RunSimulated(1);
    }
    Scene scene;
    FrameLoop loop{scene};
    Slider* slider = nullptr;
};

TEST_F(SliderTest, PressSetsTheValueAndDragFollows) {
    std::vector<float> values;
    slider->onValueChanged.Add(this, [&](float v) { values.push_back(v); });
    // (130 - 80) / 200 = 0.25, and the press alone sets it, before any move.
    Input::InjectPointerDown({130, 320});
    loop.RunSimulated(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The held pointer keeps control outside the rectangle: (400 - 80) / 200 = 1.6, held to 1.
    Input::InjectPointerMove({400, 320});  // past the end: clamped
    loop.RunSimulated(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::InjectPointerUp({400, 320});
    loop.RunSimulated(1);
    Input::InjectPointerMove({80, 320});  // not held any more
    loop.RunSimulated(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // Two entries only: neither the release nor the later move without a press reports a change.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersAndBlockedInputHold) {
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    Input::InjectPointerDown({150, 320});  // 0.35 of the way: 1.4, shown as 1
    loop.RunSimulated(1);
    Input::InjectPointerUp({150, 320});
    loop.RunSimulated(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The group sits on the slider's own object. Without it this press would give 0.95 of 4, which
    // is 3.8, and round to 4, so a value still at 1 shows that the press was ignored.
    slider->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Input::InjectPointerDown({270, 320});
    loop.RunSimulated(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "a locked group passes no drag";
}

TEST_F(SliderTest, ASwitchTapClicksAndOnlyADragMovesIt) {
    // In this mode a press does not set the value. A release near the press point raises onClick,
    // and a longer move drags the value instead.
    slider->tapClicks = true;
    slider->wholeNumbers = true;
    int clicks = 0;
    slider->onClick.Add(this, [&] { ++clicks; });
    Input::InjectPointerDown({100, 320});
    loop.RunSimulated(1);
    Input::InjectPointerMove({104, 320});  // within the slop
    loop.RunSimulated(1);
    Input::InjectPointerUp({104, 320});
    loop.RunSimulated(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "a tap leaves the value to the click handler";

    Input::InjectPointerDown({100, 320});
    loop.RunSimulated(1);
    // 160 px is well past the slop, so this is a drag: (260 - 80) / 200 = 0.9, rounded to 1
    // because only whole numbers are allowed.
    Input::InjectPointerMove({260, 320});
    loop.RunSimulated(1);
    Input::InjectPointerUp({260, 320});
    loop.RunSimulated(1);
    EXPECT_EQ(clicks, 1) << "a drag is no tap";
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

} // namespace
