// The swipe and scroll widgets: the shared swipe rules (the flick's prediction rounded to even,
// the 0.12-item give at either end, the settle), the selector's 5-pixel release test with the
// pointer and its fingers, the paged image strip's buttons at either end, and the camera
// movers that step once per frame.
#include "engine/runtime_fixture.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/swipe_track.h"
#include "game/input/custom_scroll.h"
#include "game/input/swipe_control.h"

#include <cmath>

using namespace engine;
using namespace game;

namespace {

// The flick predicts p = s + (s - mean of the last five); it picks round(p), halves to even,
// when p lands more than 0.5 from the selected item, and never past either end.
TEST(SwipeTrackTest, FlickPicksThePredictedItemRoundedToEven) {
    // In the first row s is 1.5 and the mean 0.5, so p = 1.5 + 1.0 = 2.5, a tie that goes to 2.
    // The exact-half row predicts 1.25 + 0.25 = 1.5, which is 0.5 from item 1 and not more, so it
    // stays although rounding would give 2. The last row predicts -0.8, rounds to -1 and stops at
    // 0.
    struct Case {
        const char* what;
        int current;
        float smooth;
        float mean;  // of the history
        int picked;
    } cases[] = {
        {"2.5 goes to the even 2", 0, 1.5f, 0.5f, 2},
        {"3.5 goes to the even 4", 1, 2.5f, 1.5f, 4},
        {"1.5 goes to 2", 0, 1.0f, 0.5f, 2},
        {"0.5 goes to the even 0", 2, 1.0f, 1.5f, 0},
        {"exactly half an item away stays", 1, 1.25f, 1.0f, 1},
        {"a little past half turns", 1, 1.3f, 1.0f, 2},
        {"past the last item stops on it", 4, 5.0f, 4.0f, 5},
        {"before the first item stops on it", 1, -0.1f, 0.6f, 0},
    };
    for (const Case& c : cases) {
        SwipeTrack t;
        t.maxValue = 5;
        t.currentValue = c.current;
        t.smoothValue = c.smooth;
        t.prevSmoothValue.fill(c.mean);
        t.Flick();
        EXPECT_EQ(t.currentValue, c.picked) << c.what;
    }
}

// Dragging left raises the value: shown is 1 minus 0.01 times x, held between -0.12 and 3.12. At
// -211 that is 3.11, still free; at -212 it reaches the limit, and -400 shows no more.
TEST(SwipeTrackTest, ADragShowsAtMostAFewHundredthsOfAnItemPastEitherEnd) {
    struct Case {
        float x;  // pointer x, from a drag begun at 0 on item 1 (100 px per item)
        float shown;
    } cases[] = {{0, 1.0f}, {-50, 1.5f}, {-200, 3.0f}, {-211, 3.11f}, {-212, 3.12f}, {-400, 3.12f},
                 {100, 0.0f}, {111, -0.11f}, {112, -0.12f}, {500, -0.12f}};
    for (const Case& c : cases) {
        SwipeTrack t;
        t.maxValue = 3;
        t.partFactor = 0.01f;
        t.smoothValue = 1.0f;
        t.Begin(0.0f);
        t.Drag(c.x);
        EXPECT_NEAR(t.smoothValue, c.shown, 1e-4f) << "x " << c.x;
    }
}

TEST(SwipeTrackTest, HistoryKeepsTheLastFiveNewestFirst) {
    SwipeTrack t;
    t.smoothValue = 9;
    // Begin fills all five entries with the value shown, so an early release averages over this
    // drag and not over an older one. After three pushes two of the 9s remain, giving (3 + 2 + 1 +
    // 9 + 9) / 5 = 4.8.
    t.Begin(0);
    for (float v : {1.0f, 2.0f, 3.0f}) {
        t.smoothValue = v;
        t.PushHistory();
    }
    EXPECT_EQ(t.prevSmoothValue, (std::array<float, 5>{3, 2, 1, 9, 9}));
    EXPECT_FLOAT_EQ(SwipeTrack::GetAvgValue(t.prevSmoothValue), 24.0f / 5.0f);
}

TEST(SwipeTrackTest, SettleApproachesWithoutOvershootAndRespectsTheSpeedLimit) {
    SwipeTrack t;
    t.currentValue = 2;
    float last = 0.0f;
    for (int i = 0; i < 120; ++i) {
        t.Settle(1.0f / 60.0f);
        EXPECT_GE(t.smoothValue, last);
        EXPECT_LE(t.smoothValue, 2.0f);
        last = t.smoothValue;
    }
    EXPECT_NEAR(t.smoothValue, 2.0f, 1e-3f) << "there within two seconds";
    SwipeTrack far;
    far.currentValue = 1000;
    far.maxSpeed = 20;
    far.Settle(0.1f);
    EXPECT_LE(far.smoothValue, 20.0f * 0.1f + 1e-3f) << "at most maxSpeed items per second";
}

// ---- the selector on the runtime ----

class SwipeControlTest : public RuntimeTest {
protected:
    // The fields are set before the first frame, because the selector's setup runs in it and reads
    // them. Start and current item are equal, so no opening glide is under way when a test begins
    // to drag; 100 pixels move one item.
    SwipeControl* Make(int start = 1) {
        auto* s = scene.CreateObject("Selector")->AddComponent<SwipeControl>();
        s->itemWidth = 100;
        s->maxValue = 4;
        s->startValue = start;
        s->currentValue = start;
        Frames(1);
        return s;
    }
    // A pointer press at x, moves by `dx` over `steps` frames, and the release.
    void PointerDrag(float x, float dx, int steps) {
        Input::InjectPointerDown({x, 300});
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::InjectPointerMove({x + dx * float(i) / float(steps), 300});
            Frames(1);
        }
        Input::InjectPointerUp({x + dx, 300});
        Frames(1);
    }
};

TEST_F(SwipeControlTest, SetupGlidesFromTheShownItemToTheStartItem) {
    auto* s = scene.CreateObject("Selector")->AddComponent<SwipeControl>();
    s->itemWidth = 50;
    s->maxValue = 4;
    s->currentValue = 0;
    s->startValue = 3;
    // Setup takes the current item as the shown position and then selects the start item, so the
    // value travels from 0 to 3. partFactor is items per pixel, 1 / 50 = 0.02.
    Frames(1);
    EXPECT_FLOAT_EQ(s->partFactor, 0.02f);
    EXPECT_EQ(s->currentValue, 3);
    EXPECT_LT(s->smoothValue, 1.0f) << "still near the old item";
    Frames(120);
    EXPECT_NEAR(s->smoothValue, 3.0f, 1e-2f);
}

// A pointer released within 5 pixels of its press never changes the item, however it got there.
TEST_F(SwipeControlTest, APointerReleaseUnderFivePixelsFromThePressKeepsTheItem) {
    // The quick 60 px drag ends at 1.6 and its speed carries the prediction to about 2; the slow
    // 30 px one ends at 1.3 with a mean close behind, so the prediction stays within half an item
    // of 1. The 130 px drag ends at 2.3, which would round to 2, and its speed makes it 3.
    struct Case {
        const char* what;
        float dx;
        int steps;
        int item;
    } cases[] = {
        {"4 px at once", -4, 1, 1},
        {"4.9 px", -4.9f, 1, 1},
        {"5 px, too little to flick", -5, 1, 1},
        {"a quick 60 px flicks on", -60, 2, 2},
        {"a slow 30 px drag springs back", -30, 8, 1},
        {"a long quick drag goes two on", -130, 2, 3},
    };
    for (const Case& c : cases) {
        SwipeControl* s = Make();
        PointerDrag(300, c.dx, c.steps);
        EXPECT_EQ(s->currentValue, c.item) << c.what;
        Frames(120);
        EXPECT_NEAR(s->smoothValue, float(c.item), 0.02f) << c.what << ": settled";
        // A selector left alive would take part in the next row's drag.
        scene.DestroyImmediate(&s->gameObject());
    }
}

// Out and back within 5 pixels: the last frames fling it, yet the release test keeps the item.
TEST_F(SwipeControlTest, AFlingThatEndsBackAtThePressIsNoFlick) {
    SwipeControl* s = Make();
    Input::InjectPointerDown({300, 300});
    Frames(1);
    // The value swings to 2.5 and back to 1.03. What counts is the distance between press and
    // release, 3 pixels, not the 297 travelled.
    Input::InjectPointerMove({150, 300});
    Frames(1);
    Input::InjectPointerMove({297, 300});
    Frames(1);
    Input::InjectPointerUp({297, 300});
    Frames(1);
    EXPECT_EQ(s->currentValue, 1);
}

TEST_F(SwipeControlTest, AFingerFlickHasNoFivePixelTestAndOnlyASeenTouchDrags) {
    SwipeControl* s = Make();
    // A second finger (the first is the pointer's own).
    Input::InjectTouch(1, TouchPhase::Began, {300, 300});
    Frames(1);
    EXPECT_TRUE(s->touched);
    EXPECT_EQ(s->fingerStartArea[1], 1);
    EXPECT_EQ(logs.Count("hit!"), 1);
    Input::InjectTouch(1, TouchPhase::Moved, {240, 300});
    Frames(1);
    Input::InjectTouch(1, TouchPhase::Ended, {240, 300});
    Frames(1);
    EXPECT_EQ(s->currentValue, 2);
    EXPECT_EQ(s->fingerStartArea[1], 0);
    // Finger 7 is not tracked: it moves nothing.
    Frames(120);
    Input::InjectTouch(7, TouchPhase::Began, {300, 300});
    Frames(1);
    Input::InjectTouch(7, TouchPhase::Moved, {100, 300});
    Frames(1);
    EXPECT_FALSE(s->touched);
    EXPECT_NEAR(s->smoothValue, 2.0f, 0.02f);
}

// ---- the paged image strip ----

class CustomScrollTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(360, 640);
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* window = scene.CreateObject("Window", &canvas->transform());
        window->AddComponent<RectTransform>()->sizeDelta = {300, 400};
        scroll = window->AddComponent<CustomScroll>();
        scroll->parentWindow = window;
        scroll->initScale = 0.8f;
        scroll->centerScale = 1.0f;
        // Fractions of the screen height: on 640 pixels the band runs from 128 to 512.
        scroll->mouseYLimit = {0.2f, 0.8f};
        for (int i = 0; i < 3; ++i) {
            GameObject* page = scene.CreateObject("Intro" + std::to_string(i), &window->transform());
            scroll->introImages.push_back(page->AddComponent<RectTransform>());
        }
        scroll->isEnabled = true;
        Frames(1);
    }
    float X(int page) const { return scroll->introImages[size_t(page)]->anchoredPosition.x; }
    CustomScroll* scroll = nullptr;
};

TEST_F(CustomScrollTest, PagesSitOnePageAndAGapApartAndTheButtonsTurnThem) {
    EXPECT_FLOAT_EQ(scroll->wide, 300.0f);
    EXPECT_EQ(scroll->side, "right");
    // The window's width of 300 plus a gap of 30; a turn has to move the strip by the same 330 to
    // centre the next page.
    EXPECT_FLOAT_EQ(X(1) - X(0), 330.0f);
    scroll->OnRightClick();
    Frames(30);
    EXPECT_EQ(scroll->indexNo, 1);
    EXPECT_NEAR(X(1), 0.0f, 0.5f) << "the second page is centred";
    EXPECT_NEAR(scroll->introImages[1]->transform().localScale.x, 1.0f, 0.01f) << "and grown";
    EXPECT_NEAR(scroll->introImages[0]->transform().localScale.x, 0.8f, 0.01f);
}

TEST_F(CustomScrollTest, NextOnTheLastPageKeepsItAndPreviousOnTheFirstGlidesBackToZero) {
    // Clicks count at once, with no frame between them, so two take the strip from page 0 to page
    // 2 in one go. Of the four left clicks later, two turn pages and two meet the first page,
    // which must leave both indexNo and pageCount at 0 and not below.
    scroll->OnRightClick();
    scroll->OnRightClick();
    Frames(30);
    ASSERT_EQ(scroll->indexNo, 2);
    scroll->OnRightClick();
    Frames(30);
    EXPECT_EQ(scroll->indexNo, 2);
    EXPECT_NEAR(X(2), 0.0f, 0.5f) << "the last page stays centred";
    for (int i = 0; i < 4; ++i) scroll->OnLeftClick();
    Frames(30);
    EXPECT_EQ(scroll->indexNo, 0);
    EXPECT_EQ(scroll->pageCount, 0);
    EXPECT_NEAR(X(0), 0.0f, 0.5f) << "back to offset 0";
}

TEST_F(CustomScrollTest, ADragStartsOnlyInsideTheBandOfTheScreen) {
    Input::InjectPointerDown({200, 50});  // below 0.2 of the height
    Frames(1);
    Input::InjectPointerMove({100, 50});
    Frames(1);
    // The press at y 50 is under the band's 128, so the move that follows adds no drag.
    EXPECT_FALSE(scroll->canSwipe);
    EXPECT_FLOAT_EQ(scroll->dragAmount, 0.0f);
    Input::InjectPointerUp({100, 50});
    Frames(1);
    Input::InjectPointerDown({200, 320});
    Frames(1);
    Input::InjectPointerMove({150, 320});
    Frames(1);
    Input::InjectPointerUp({150, 320});
    Frames(30);
    EXPECT_EQ(scroll->indexNo, 1) << "a 50 px drag turns the page";
}

// ---- the camera movers ----

TEST_F(RuntimeTest, MoveCameraStepsBackEachFrameUntilBelowItsLimit) {
    auto* mover = scene.CreateObject("Rig")->AddComponent<MoveCamera>();
    mover->transform().localPosition = {0, 1, 0};
    // Units per frame, not per second. At -1.0 the position is not yet below the limit, so a fifth
    // step goes to -1.25 and only then does dir become 0.
    mover->moveSpeed = 0.25f;
    mover->dir = -1;
    mover->limits = {-1.0f, 0.0f};
    Frames(1);
    EXPECT_FLOAT_EQ(mover->transform().localPosition.z, -0.25f);
    Frames(4);
    EXPECT_FLOAT_EQ(mover->transform().localPosition.z, -1.25f) << "a step past the limit, then it stops";
    EXPECT_EQ(mover->dir, 0);
    Frames(10, 30);
    EXPECT_FLOAT_EQ(mover->transform().localPosition.z, -1.25f);
    // Eight steps of 0.25 go from -1.25 to 0.75, past the second limit of 0, which is not a stop
    // in this direction.
    mover->dir = 1;
    Frames(8, 30);  // per frame, whatever the frame rate
    EXPECT_FLOAT_EQ(mover->transform().localPosition.z, 0.75f) << "no limit going forward";
}

TEST_F(RuntimeTest, PanCameraSwingsBetweenItsAnglesByAFixedStepPerFrame) {
    auto* pan = scene.CreateObject("Rig")->AddComponent<PanCamera>();
    // The swing turns when the angle has passed a limit, not when it reaches it: at 40 it takes
    // one more step to 50 and turns, and at 10 one more to 0. It is thus one step wider at either
    // end.
    pan->limits = {10.0f, 40.0f};
    pan->rotateSpeed = 10.0f;
    pan->dir = 1;
    pan->transform().SetLocalEulerAngles({0, 20, 0});
    std::vector<int> yaws;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        const glm::vec3 f = pan->transform().localRotation * glm::vec3(0, 0, 1);
        yaws.push_back(int(std::lround(std::fmod(glm::degrees(std::atan2(f.x, f.z)) + 360.0f, 360.0f))));
    }
    EXPECT_EQ(yaws, (std::vector<int>{30, 40, 50, 40, 30, 20, 10, 0}));
    EXPECT_EQ(pan->dir, 1) << "below 10 it turns up again";
}

} // namespace
