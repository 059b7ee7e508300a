// Pointer and drag events for UI components: a press reaches the nearest handler up the chain, a
// move past the threshold begins a drag that follows the pointer in screen pixels and cancels the
// click, a release ends it with a drop on what lies under the pointer, and a handler that dies
// mid-press is skipped.
#include "engine/runtime_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

class Handle : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler,
               public BeginDragHandler, public DragHandler, public EndDragHandler, public DropHandler {
public:
    explicit Handle(StepLog* log) : log_(log) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin"); begin = e; }
    void OnDrag(const PointerEventData& e) override { Note("drag"); total += e.delta; }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }
    void OnDrop(const PointerEventData& e) override { Note("drop"); dropPress = e.pressTarget; }
    void Note(const char* what) { log_->push_back(gameObject().Name() + "." + what); }
    glm::vec2 total{0.0f};
    PointerEventData begin;
    GameObject* dropPress = nullptr;

private:
    StepLog* log_;
};

// Only takes pointer down: a drag from it goes nowhere and does not cancel clicks.
class DownOnly : public Component, public PointerDownHandler {
public:
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
};

class PointerEventsTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Screen::SetSize(540, 960);  // 1.5 pixels per canvas unit
        loop.systems.push_back([this] { UiEvents::Process(scene); });
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    // A 100 x 100 image at canvas point `at`.
    GameObject* Box(const std::string& name, glm::vec2 at, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, &(parent ? parent : canvas)->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 100};
        if (!parent) rt->anchoredPosition = at - glm::vec2(180, 320);
        o->AddComponent<Image>();
        return o;
    }
    static glm::vec2 Px(glm::vec2 canvasPoint) { return Canvas::CanvasToScreen(canvasPoint); }
    GameObject* canvas = nullptr;
};

TEST_F(PointerEventsTest, ATapIsDownUpClickOnTheNearestHandlerUpTheChain) {
    GameObject* panel = Box("Panel", {180, 320});
    panel->AddComponent<Handle>(&steps);
    Box("Icon", {}, panel);  // the raycast target the press lands on; it handles nothing
    Input::InjectPointerDown(Px({180, 320}));
    Frames(1);
    Input::InjectPointerUp(Px({182, 322}));  // a wobble under the threshold is no drag
    Frames(1);
    EXPECT_EQ(steps, (StepLog{"Panel.down", "Panel.up", "Panel.click"}));
}

TEST_F(PointerEventsTest, DragFollowsThePointerInPixelsThenDropsAndEnds) {
    GameObject* handle = Box("Handle", {100, 320});
    auto* h = handle->AddComponent<Handle>(&steps);
    GameObject* slot = Box("Slot", {260, 320});
    slot->AddComponent<Handle>(&steps);

    Input::InjectPointerDown(Px({100, 320}));
    Frames(1);
    Input::InjectPointerMove(Px({105, 320}));  // 5 units: not yet a drag
    Frames(1);
    EXPECT_EQ(steps, (StepLog{"Handle.down"}));
    for (float x = 120; x <= 260; x += 20) {
        Input::InjectPointerMove(Px({x, 320}));
        Frames(1);
    }
    Frames(2);  // still: no drag events while the pointer rests
    Input::InjectPointerUp(Px({260, 320}));
    Frames(1);

    ASSERT_GE(steps.size(), 5u);
    EXPECT_EQ(steps[1], "Handle.begin");
    EXPECT_EQ(steps[2], "Handle.drag");
    const StepLog tail(steps.end() - 3, steps.end());
    EXPECT_EQ(tail, (StepLog{"Handle.up", "Slot.drop", "Handle.end"}));  // no click after a drag
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Handle.drag"), 8);
    EXPECT_NEAR(h->total.x, 160.0f * 1.5f, 1e-3f);  // screen pixels, from the press
    EXPECT_NEAR(h->total.y, 0.0f, 1e-3f);
    EXPECT_EQ(h->begin.pressTarget, handle);
    EXPECT_EQ(slot->GetComponent<Handle>()->dropPress, handle);
}

TEST_F(PointerEventsTest, DragCancelsTheClickOfAButtonItStartedOn) {
    GameObject* card = Box("Card", {180, 320});
    card->AddComponent<Handle>(&steps);
    auto* button = card->AddComponent<Button>();
    int clicks = 0, ups = 0;
    button->onClick.Add(this, [&](Button*) { ++clicks; });
    button->onPointerUp.Add(this, [&](Button*) { ++ups; });
    Input::InjectPointerDown(Px({180, 320}));
    Frames(1);
    Input::InjectPointerMove(Px({200, 320}));
    Frames(1);
    Input::InjectPointerUp(Px({200, 320}));
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);

    // A button under a component that takes only pointer down still clicks after a wobble.
    GameObject* plain = Box("Plain", {180, 120});
    auto* down = plain->AddComponent<DownOnly>();
    plain->AddComponent<Button>()->onClick.Add(this, [&](Button*) { ++clicks; });
    Input::InjectPointerDown(Px({180, 120}));
    Frames(1);
    Input::InjectPointerMove(Px({200, 120}));
    Frames(1);
    Input::InjectPointerUp(Px({200, 120}));
    Frames(1);
    EXPECT_EQ(down->downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ReleaseOverAnotherElementIsNoClick) {
    Box("A", {100, 320})->AddComponent<DownOnly>();
    GameObject* b = Box("B", {260, 320});
    b->AddComponent<Handle>(&steps);
    Input::InjectPointerDown(Px({260, 320}));
    Frames(1);
    Input::InjectPointerUp(Px({100, 320}));  // the release frame's jump counts as a drag
    Frames(1);
    EXPECT_EQ(steps, (StepLog{"B.down", "B.begin", "B.drag", "B.up", "B.end"}));  // A takes no drop
}

TEST_F(PointerEventsTest, HandlerDestroyedMidDragIsSkipped) {
    GameObject* handle = Box("Handle", {180, 320});
    handle->AddComponent<Handle>(&steps);
    Input::InjectPointerDown(Px({180, 320}));
    Frames(1);
    Input::InjectPointerMove(Px({220, 320}));
    Frames(1);
    scene.DestroyImmediate(handle);
    Input::InjectPointerMove(Px({240, 320}));
    Frames(1);
    Input::InjectPointerUp(Px({240, 320}));
    Frames(1);
    EXPECT_EQ(steps, (StepLog{"Handle.down", "Handle.begin", "Handle.drag"}));
    EXPECT_FALSE(PointerEvents::Dragging());
}

} // namespace
