// The paged scroll view: pages sit side by side, a drag moves them under the finger and snaps
// to a page, a drag is never a click, and whatever is scrolled out of the view takes no taps.
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Drives a three-page scroll view with injected pointer input and checks where its pages and
// buttons end up. SetUp builds a 300 x 200 view in the middle of a 360 x 640 screen, with one
// button per page that counts its clicks under the page's index. Drag and Tap queue pointer events
// and run a frame after each, so UiEvents::Process sees them one by one. Tests then let simulated
// time pass for the glide to settle before they read the page, the offset or a button's centre.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetClock();
        Input::Reset();
        UiEvents::Reset();
        Screen::SetSize(360, 640);  // one pixel per canvas unit
        loop.systems.push_back([this] { UiEvents::Process(scene); });
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* viewObj = Node("Board", &canvas->transform(), {300, 200});
        viewObj->AddComponent<Image>();  // the view's own target, so a press between pages drags too
        view = viewObj->AddComponent<ScrollView>();
        view->content = Node("Content", &viewObj->transform(), {300, 200})->GetComponent<RectTransform>();
        for (int i = 0; i < 3; ++i) {
            // Pages are made without a parent and with a token size; AddPage puts them under the
            // content, and the tests find page i's button 300 units further right for each step of
            // i.
            GameObject* page = Node("Page" + std::to_string(i), nullptr, {10, 10});
            GameObject* b = Node("Select", &page->transform(), {100, 40});
            b->AddComponent<Image>();
            buttons[i] = b->AddComponent<Button>();
            buttons[i]->onClick.Add(this, [this, i](Button*) { ++clicks[i]; });
            view->AddPage(i, page);
        }
        loop.RunSimulated(1);
    }
    GameObject* Node(const std::string& name, Transform* parent, glm::vec2 size) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return o;
    }
    // One frame for the press, one for each of the steps, one for the release. The step count
    // therefore sets the speed: 120 px in 2 steps is 60 px a frame, in 6 steps only 20.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        Input::InjectPointerDown(from);
        loop.RunSimulated(1);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectPointerMove(from + (to - from) * (float(i) / float(steps)));
            loop.RunSimulated(1);
        }
        Input::InjectPointerUp(to);
        loop.RunSimulated(1);
    }
    // With zero steps the move loop never runs, so nothing is divided by zero, and the press and
    // the release fall in two frames at the same point.
    void Tap(glm::vec2 at) { Drag(at, at, 0); }
    glm::vec2 CentreOf(const Button* b) const { return b->GetComponent<RectTransform>()->CanvasRect().Center(); }

    Scene scene;
    FrameLoop loop{scene};
    ScrollView* view = nullptr;
    Button* buttons[3] = {};
    int clicks[3] = {};
};

TEST_F(ScrollViewTest, PagesSitSideBySideOneViewWidthApart) {
    ASSERT_EQ(view->PageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(CentreOf(buttons[i]).x, 180.0f + 300.0f * float(i)) << "page " << i;
}

TEST_F(ScrollViewTest, AddPageOutsideTheRangeIsRefused) {
    LogCapture log;
    GameObject* stray = Node("Stray", nullptr, {10, 10});
    // Three pages leave 0 to 3 as valid slots, 3 being the end, so 4 is the first index refused.
    EXPECT_EQ(view->AddPage(4, stray), nullptr);
    EXPECT_EQ(view->AddPage(-1, stray), nullptr);
    EXPECT_EQ(view->PageCount(), 3);
    EXPECT_TRUE(log.AnyContaining("no page slot 4"));
    EXPECT_EQ(view->AddPage(0, stray), stray) << "index 0 puts it first";
    EXPECT_EQ(view->content->transform().GetChild(0), &stray->transform());
}

TEST_F(ScrollViewTest, SnapClampsAndTellsListeners) {
    std::vector<int> seen;
    view->onPageChanged.Add(this, [&](int page) { seen.push_back(page); });
    // 7 is clamped to the last page, 2. Passing false jumps at once: the centre is read below
    // without running a frame.
    view->SnapToPage(7, false);
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(CentreOf(buttons[2]).x, 180.0f);
    view->SnapToPage(1, true);
    loop.RunSeconds(0.3);
    // Coming back from page 2, this button starts at 180 - 300 = -120 and glides right, so a value
    // below 179.5 means it has not arrived.
    EXPECT_LT(CentreOf(buttons[1]).x, 179.5f) << "still settling: the glide is damped over 0.3 s";
    loop.RunSeconds(2.0);
    EXPECT_NEAR(CentreOf(buttons[1]).x, 180.0f, 0.01f);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

// The pages follow the swipe selector's flick rule (swipe_track.h): what counts is where the
// last five frames of the drag predict the pages would go, not the distance alone.
TEST_F(ScrollViewTest, ReleaseTurnsToThePageTheFlickPredicts) {
    struct Case {
        const char* what;
        // Pixels the finger travels; negative moves it left, towards later pages.
        float dx;
        int steps;
        int page;
    } cases[] = {
        {"a slow drag of a quarter page springs back", -80, 6, 0},
        {"a quick flick of 0.4 page carries on to the next", -120, 2, 1},
        {"a long drag right goes back", 200, 6, 0},
        {"past the first page it stays", 250, 6, 0},
    };
    // The cases share one view and build on each other: the second leaves it on page 1, which is
    // where the third starts before it goes back to 0. Reordering them changes the expected pages.
    for (const Case& c : cases) {
        Drag({180, 320}, {180 + c.dx, 320}, c.steps);
        // Checked right after the release frame, before the view settles. The bound is 36 px,
        // though the last case drags 250 px to the right from page 0.
        EXPECT_GE(view->ScrollOffset(), -0.12f * 300.0f - 1e-3f) << c.what << ": never more than 0.12 page past the end";
        loop.RunSeconds(2.0);
        EXPECT_EQ(view->CurrentPage(), c.page) << c.what;
        EXPECT_NEAR(view->ScrollOffset(), 300.0f * float(c.page), 0.5f) << c.what;
    }
}

TEST_F(ScrollViewTest, ADragStartedOnAButtonIsNoClick) {
    Drag(CentreOf(buttons[0]), CentreOf(buttons[0]) + glm::vec2(-120, 0));
    EXPECT_EQ(clicks[0], 0);
    loop.RunSeconds(0.5);
    // The centre is read after the wait. This button began at x 480, beyond the 360 px screen, so
    // the tap can reach it only once the drag has brought its page in.
    Tap(CentreOf(buttons[1]));
    EXPECT_EQ(clicks[1], 1) << "a tap still clicks";
}

TEST_F(ScrollViewTest, ContentScrolledOutOfTheViewTakesNoTap) {
    // Page 1's button lies right of the view (x 480), on screen but clipped away.
    ASSERT_GT(CentreOf(buttons[1]).x, 330.0f);
    EXPECT_EQ(UiEvents::ButtonAt(scene, CentreOf(buttons[1])), nullptr);
    EXPECT_EQ(UiEvents::ButtonAt(scene, CentreOf(buttons[0])), buttons[0]);
}

} // namespace
