// UI input: which element a tap reaches (hidden, faded, pass-through groups, canvas order), and
// the narrator's transcript of what the screen shows.
#include "engine/runtime_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/narrator.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

// Builds small canvases, taps them through injected pointer events and records which buttons
// click; later tests record what the narrator says about the visible text. The helpers place every
// button at its parent's centre, and panels fill their canvas, so one tap at (180, 320) aims at
// whichever elements overlap there. Events are handled by UiEvents::Process when a frame runs, so
// a change made before Frames is what the tap or the narrator meets. Parameterised fixtures reuse
// the same scene helpers for blocking, pass-through and canvas order.
class UiTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(540, 960);  // 1.5 pixels per canvas unit
        loop.systems.push_back([this] { UiEvents::Process(scene); });
    }
    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* o = scene.CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        o->AddComponent<RectTransform>();
        return o;
    }
    // Stretched over its parent, so a button placed inside keeps the canvas centre. It has no
    // Image and so offers nothing to hit by itself.
    GameObject* MakePanel(GameObject* parent, const std::string& name) {
        GameObject* o = scene.CreateObject(name, &parent->transform());
        o->AddComponent<RectTransform>()->Stretch();
        return o;
    }
    // A 100 x 50 button at the middle of its parent.
    Button* MakeButton(GameObject* parent, const std::string& name) {
        GameObject* o = scene.CreateObject(name, &parent->transform());
        o->AddComponent<RectTransform>()->sizeDelta = {100, 50};
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // Every button made here reports to the same list, so a test can tell which one was
        // clicked and how often.
        b->onClick.Add(this, [this](Button* clicked) { clicks.push_back(clicked); });
        return b;
    }
    // Takes canvas units and converts them to pixels, so (180, 320) is injected at (270, 480). The
    // press and the release get a frame each.
    void TapAt(glm::vec2 canvasPoint) {
        const glm::vec2 screen = Canvas::CanvasToScreen(canvasPoint);
        Input::InjectPointerDown(screen);
        Frames(1);
        Input::InjectPointerUp(screen);
        Frames(1);
    }
    void TapMiddle() { TapAt({180, 320}); }
    std::vector<Button*> clicks;
};

TEST_F(UiTest, ClickAtTheButtonsCentreReachesItsListeners) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton(MakePanel(canvas, "Panel"), "Play");
    StepLog order;
    button->onPointerDown.Add(this, [&](Button*) { order.push_back("down"); });
    button->onPointerUp.Add(this, [&](Button*) { order.push_back("up"); });
    button->onClick.Add(this, [&](Button*) { order.push_back("click"); });
    const Rect r = button->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(r.Center(), glm::vec2(180, 320));

    TapMiddle();
    EXPECT_EQ(clicks, std::vector<Button*>{button});
    EXPECT_EQ(order, (StepLog{"down", "up", "click"}));
    EXPECT_TRUE(UiEvents::PressWasOnUi());

    clicks.clear();
    // The button spans x 130 to 230 and y 295 to 345. This tap lands at (229, 296), within a unit
    // of two edges; the next, at x 231, misses by one.
    TapAt({180 + 49, 320 - 24});  // inside, near a corner
    TapAt({180 + 51, 320});       // just outside
    EXPECT_EQ(clicks.size(), 1u);
    // The answer belongs to the latest press. That one missed the button, and the panel behind it
    // has no Image to hit.
    EXPECT_FALSE(UiEvents::PressWasOnUi());
}

TEST_F(UiTest, DownAndUpInOneFrameClick) {
    Button* button = MakeButton(MakeCanvas("Canvas"), "Play");
    const glm::vec2 p = Canvas::CanvasToScreen({180, 320});
    // Both events are queued before any frame runs, so a single Process call has to see the press
    // and the release in order and still make a click of them.
    Input::InjectPointerDown(p);
    Input::InjectPointerUp(p);
    Frames(1);
    EXPECT_EQ(clicks, std::vector<Button*>{button});
}

TEST_F(UiTest, ReleaseAwayFromThePressedButtonIsNoClick) {
    Button* button = MakeButton(MakeCanvas("Canvas"), "Play");
    int ups = 0;
    button->onPointerUp.Add(this, [&](Button*) { ++ups; });
    Input::InjectPointerDown(Canvas::CanvasToScreen({180, 320}));
    Frames(1);
    Input::InjectPointerMove(Canvas::CanvasToScreen({20, 20}));
    // The button that took the press still gets its pointer up, though the pointer is now at (20,
    // 20); only the click depends on where the release lands.
    Input::InjectPointerUp(Canvas::CanvasToScreen({20, 20}));
    Frames(1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(clicks.empty());
}

struct BlockCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and work only on
    // the panel and button passed in.
    void (*change)(GameObject* panel, Button* button);
    bool clicks;
};

class UiBlockTest : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(UiBlockTest, OnlyVisibleInteractableButtonsTakeATap) {
    GameObject* panel = MakePanel(MakeCanvas("Canvas"), "Panel");
    Button* button = MakeButton(panel, "Play");
    // The change is applied after the scene is built and before any frame, so the first frame
    // already processes the tap against the changed state.
    GetParam().change(panel, button);
    TapMiddle();
    EXPECT_EQ(clicks.size(), GetParam().clicks ? 1u : 0u);
}

// Each row makes one change to the same scene, so a lost click has a single cause. Half alpha
// still takes the tap while zero does not: it is being invisible that blocks, not being faded. The
// names become test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiBlockTest,
    ::testing::Values(
        BlockCase{"Plain", [](GameObject*, Button*) {}, true},
        BlockCase{"ButtonHidden", [](GameObject*, Button* b) { b->gameObject().SetActive(false); }, false},
        BlockCase{"PanelHidden", [](GameObject* p, Button*) { p->SetActive(false); }, false},
        BlockCase{"GroupAlphaZero", [](GameObject* p, Button*) { p->AddComponent<CanvasGroup>()->alpha = 0.0f; }, false},
        BlockCase{"GroupHalfAlpha", [](GameObject* p, Button*) { p->AddComponent<CanvasGroup>()->alpha = 0.5f; }, true},
        BlockCase{"GroupNotInteractable", [](GameObject* p, Button*) { p->AddComponent<CanvasGroup>()->interactable = false; }, false},
        BlockCase{"ButtonNotInteractable", [](GameObject*, Button* b) { b->interactable = false; }, false},
        BlockCase{"ButtonDisabled", [](GameObject*, Button* b) { b->SetEnabled(false); }, false},
        BlockCase{"ImageNoRaycastTarget", [](GameObject*, Button* b) { b->GetComponent<Image>()->raycastTarget = false; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

class UiPassThroughTest : public UiTest, public ::testing::WithParamInterface<bool> {};

// The parameter is the overlay's blocksRaycasts. The overlay covers the button and has no handler
// of its own, so when it blocks, the tap reaches no one.
TEST_P(UiPassThroughTest, GroupNotBlockingRaycastsLetsTheTapThrough) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* below = MakeButton(canvas, "Below");
    GameObject* overlay = MakePanel(canvas, "Overlay");  // drawn after, so on top
    overlay->AddComponent<Image>();
    overlay->AddComponent<CanvasGroup>()->blocksRaycasts = GetParam();
    TapMiddle();
    if (GetParam()) EXPECT_TRUE(clicks.empty()) << "a blocking overlay swallows the tap";
    else EXPECT_EQ(clicks, std::vector<Button*>{below});
}

INSTANTIATE_TEST_SUITE_P(Blocking, UiPassThroughTest, ::testing::Bool());

struct OrderCase {
    int first, second;
    const char* winner;
};

class UiCanvasOrderTest : public UiTest, public ::testing::WithParamInterface<OrderCase> {};

// The two buttons lie at the same point on separate canvases, so only the canvas order can decide.
// The canvas made second wins a tie, so the order of these two lines matters.
TEST_P(UiCanvasOrderTest, HigherSortingOrderWinsTiesGoToTheLaterCanvas) {
    MakeButton(MakeCanvas("First", GetParam().first), "first");
    MakeButton(MakeCanvas("Second", GetParam().second), "second");
    TapMiddle();
    // Stops the test if there is no click, since the next line reads the first entry.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]->Name(), GetParam().winner);
    // The direct query must agree with the tap; it picks the winner without any pointer event.
    EXPECT_EQ(UiEvents::ButtonAt(scene, Canvas::CanvasToScreen({180, 320}))->Name(), GetParam().winner);
}

// The last row compares two negative orders: -3 is higher than -7, so the first canvas wins
// although it was made earlier.
INSTANTIATE_TEST_SUITE_P(Orders, UiCanvasOrderTest,
                         ::testing::Values(OrderCase{5, 0, "first"}, OrderCase{0, 5, "second"}, OrderCase{0, 0, "second"},
                                           OrderCase{-3, -7, "first"}));

TEST_F(UiTest, ButtonDestroyedWhilePressedIsForgotten) {
    Button* button = MakeButton(MakeCanvas("Canvas"), "Play");
    Input::InjectPointerDown(Canvas::CanvasToScreen({180, 320}));
    Frames(1);
    // The press is still held when its button goes. The release then lands on the same point, so a
    // press remembered past this line would have something to call.
    scene.DestroyImmediate(&button->gameObject());
    Input::InjectPointerUp(Canvas::CanvasToScreen({180, 320}));
    Frames(1);
    EXPECT_TRUE(clicks.empty());
}

// ---- narration ----

class NarratorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The narrator looks at the scene in each frame the loop runs. No frame has run when SetUp
        // ends, so the label's first line is said in a test's first frame.
        loop.observers.push_back([this] { narrator.Observe(scene); });
        canvas = MakeCanvas("Canvas");
        panel = MakePanel(canvas, "Panel");
        group = panel->AddComponent<CanvasGroup>();
        label = scene.CreateObject("Label", &panel->transform())->AddComponent<Text>();
        label->SetText("Hello");
    }
    StepLog said;
    // Lines are gathered in said, which is declared first and so is destroyed after the narrator
    // that writes to it.
    Narrator narrator{[this](const std::string& line) { said.push_back(line); }};
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Text* label = nullptr;
};

TEST_F(NarratorTest, SaysWhatBecomesVisibleOrChanges) {
    struct Step {
        const char* what;
        std::function<void()> change;
        StepLog lines;  // said in the frame after the change (frame n is at n/60 s)
    };
    const std::string at = "Canvas/Panel/Label | ";
    // Each row takes one frame, so its position gives its time: the seventh runs at 7/60 = 0.117
    // s, printed as 0.12. A row added in the middle moves the times of those after it. The rows
    // also build on each other: text set while the panel is hidden is said only when it is shown
    // again, and text that comes back into view is said again even if unchanged.
    const Step script[] = {
        {"shown", [] {}, {"[say] 0.02 " + at + "Hello"}},
        {"unchanged", [] {}, {}},
        {"text changed", [&] { label->SetText("Bye"); }, {"[say] 0.05 " + at + "Bye"}},
        {"same text set again", [&] { label->SetText("Bye"); }, {}},
        {"hidden", [&] { panel->SetActive(false); }, {}},
        {"still hidden, text changed", [&] { label->SetText("Back"); }, {}},
        {"shown again", [&] { panel->SetActive(true); }, {"[say] 0.12 " + at + "Back"}},
        {"faded out", [&] { group->alpha = 0.0f; }, {}},
        {"faded back in", [&] { group->alpha = 0.3f; }, {"[say] 0.15 " + at + "Back"}},
        {"label disabled", [&] { label->SetEnabled(false); }, {}},
        {"label enabled", [&] { label->SetEnabled(true); }, {"[say] 0.18 " + at + "Back"}},
        {"emptied", [&] { label->SetText(""); }, {}},
        {"filled", [&] { label->SetText("Again"); }, {"[say] 0.22 " + at + "Again"}},
        {"canvas disabled", [&] { canvas->GetComponent<Canvas>()->SetEnabled(false); }, {}},
        {"canvas enabled", [&] { canvas->GetComponent<Canvas>()->SetEnabled(true); }, {"[say] 0.25 " + at + "Again"}},
    };
    for (const Step& step : script) {
        // Emptied before each change, so every row is compared with its own frame's lines only.
        said.clear();
        step.change();
        Frames(1);
        EXPECT_EQ(said, step.lines) << step.what;
    }
}

TEST_F(NarratorTest, LinesFollowTheTreeAndCarryTheClock) {
    // Added to the canvas after the panel, so its line comes after the label's even though both
    // are said in the same frame.
    Text* second = scene.CreateObject("Title", &canvas->transform())->AddComponent<Text>();
    second->SetText("Daycare");
    // There is no canvas above this text, so it must not appear in the transcript.
    scene.CreateObject("Outside")->AddComponent<Text>()->SetText("not on a canvas");
    // Ninety frames pass but each text is said once, in the first of them.
    Frames(90);
    EXPECT_EQ(said, (StepLog{"[say] 0.02 Canvas/Panel/Label | Hello", "[say] 0.02 Canvas/Title | Daycare"}));
    said.clear();
    // The new text is met in frame 91, and 91 / 60 = 1.517, printed as 1.52. The label has not
    // changed and stays silent.
    second->SetText("Level 2");
    Frames(60);
    EXPECT_EQ(said, StepLog{"[say] 1.52 Canvas/Title | Level 2"});
}
