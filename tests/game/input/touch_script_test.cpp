// The touch component: presses and releases cast rays into the stage and publish what they hit;
// a click on a baby reaches the day manager and every click the balloon game; swipes and pinches
// are classified from the fingers; the pop-up flag suspends it all; UI on top takes the touch.
#include "engine/runtime_fixture.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/character_collider.h"
#include "game/core/event_broker.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/day/day_screen.h"
#include "game/input/touch_script.h"
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/minigames/minigame_manager.h"
#include "game/minigames/shaking_toy/shake_toy_minigame.h"
#include "game/minigames/spoon_feeding/spoon_feed_minigame.h"
#include "harness/nursery.h"

using namespace engine;
using namespace game;

namespace {

// The scene is small enough to aim at by hand. Boxes stand at depth 6 before one camera, and a
// single managers object carries the day manager, the balloon game and the touch component. A test
// injects input, runs a frame so the component reads it, then checks the component's statics and
// the two managers.
class TouchTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // What the component publishes is static and would outlive the scene of one test into the
        // next. It is reset here, before anything is built, and again in TearDown.
        TouchScript::ResetStatics();
        // The size is fixed because kEmpty and the stroke and pinch tests give plain pixel
        // positions, which mean something else at another size.
        Screen::SetSize(540, 960);
        // UI events run as a system of the loop, on the same frames as the touch component. The
        // lambda keeps this, so the loop must not run it after the fixture is gone.
        loop.systems.push_back([this] { UiEvents::Process(scene); });
        GameObject* cam = scene.CreateObject("MainCamera");
        camera = cam->AddComponent<Camera>();
        // With a side of 0.8, A covers x from -1.4 to -0.6 and B from 0.6 to 1.4, so a point aimed
        // at one is well clear of the other.
        a = Box("A", {-1, 0, 6});
        b = Box("B", {1, 0, 6});
        hidden = Box("Hidden", {0, 2, 6}, 5);  // a layer the touches do not test

        // A baby: the actor root, and its click collider below it.
        GameObject* actor = scene.CreateObject("Baby");
        actor->transform().localPosition = {0, -1.5f, 6};
        baby = actor->AddComponent<PlayerObject>();
        // The collider sits on a child of the actor, so the object a ray hits is not the one that
        // holds PlayerObject. Its local zero puts it at world y -1.5, below A and B.
        GameObject* click = Box("Click", {0, 0, 0}, 0, actor);
        click->AddComponent<CharacterCollider>();
        babyClick = click;

        GameObject* managers = scene.CreateObject("Managers");
        day = managers->AddComponent<DayManager>();
        balloons = managers->AddComponent<BalloonBlowMiniGame>();
        touch = managers->AddComponent<TouchScript>();
        // Only bit 0 is set, so boxes made with the default layer can be hit and the one on layer
        // 5 cannot.
        touch->touchLayer = LayerBit(0);
        touch->balloonMiniGame = balloons;
        // One frame runs before the flags below are set, so nothing the new components do in their
        // first frame can overwrite them.
        Frames(1);
        // This flag and the next put the day in the state where a tap on the baby counts. The tap
        // itself closes the day screen, so a test that taps twice has to set this one again.
        day->isInDayScreen = true;
        baby->isInAction = true;
    }
    void TearDown() override {
        TouchScript::ResetStatics();
        RuntimeTest::TearDown();
    }
    // The position is local: without a parent it is the world position, with one it is an offset
    // from that parent. The default layer 0 is the one the touches test.
    GameObject* Box(const std::string& name, glm::vec3 at, int layer = 0, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->transform().localPosition = at;
        o->layer = layer;
        o->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
        return o;
    }
    // Projects the object's present position and drops the depth, so tests aim at objects and not
    // at pixel numbers. Call it again if the object or the camera has moved.
    glm::vec2 At(GameObject* o) const { return glm::vec2(camera->WorldToScreenPoint(o->transform().Position())); }
    const glm::vec2 kEmpty{270, 940};  // the top of the view: nothing there

    Camera* camera = nullptr;
    // Plain pointers to objects that belong to the scene. Once a test destroys one, its pointer
    // may no longer be followed.
    GameObject *a = nullptr, *b = nullptr, *hidden = nullptr, *babyClick = nullptr;
    PlayerObject* baby = nullptr;
    DayManager* day = nullptr;
    BalloonBlowMiniGame* balloons = nullptr;
    TouchScript* touch = nullptr;
};

// One press and one release of finger 0, each given as the object to aim at (null: empty space).
struct PressCase {
    // Also becomes the name of the generated test, so each case needs a text that stays distinct
    // once punctuation and spaces turn into underscores.
    const char* what;
    const char* press;    // "A", "B", "Click", "Hidden" or "" for empty space
    const char* release;
    const char* priorPress;  // an earlier press-and-hold-and-release, or ""
    const char* touching;    // TouchingObject after the press
    const char* touched;     // TouchedObject after the release
    const char* clicked;     // ClickedObject after the release
    bool tapsBaby;
};

// Runs each PressCase on the TouchTest scene, turning the names in the table into screen points
// and the published objects back into names.
class TouchPresses : public TouchTest, public ::testing::WithParamInterface<PressCase> {
protected:
    // An empty name gives the empty point and Click the baby's collider. Other names are looked up
    // in the scene and must exist there, since At follows the pointer.
    glm::vec2 Aim(const std::string& name) {
        if (name.empty()) return kEmpty;
        return At(name == "Click" ? babyClick : scene.Find(name));
    }
    // Null reads as an empty string, so an empty expectation in the table means that no object was
    // published.
    static std::string NameOf(GameObject* o) { return o ? o->Name() : ""; }
};

TEST_P(TouchPresses, PublishWhatWasPressedReleasedAndClicked) {
    const PressCase& c = GetParam();
    // The earlier press and release leave the component remembering an object. The case that
    // starts on empty space depends on that memory.
    if (*c.priorPress) {
        Input::InjectTouch(0, TouchPhase::Began, Aim(c.priorPress));
        Frames(1);
        Input::InjectTouch(0, TouchPhase::Ended, Aim(c.priorPress));
        Frames(1);
        day->isInDayScreen = true;  // a tap on the baby earlier closed the day screen
        // Cleared so that the final check can only be met by the tap of this case.
        day->currActor = nullptr;
    }
    Input::InjectTouch(0, TouchPhase::Began, Aim(c.press));
    Frames(1);
    EXPECT_EQ(NameOf(TouchScript::TouchingObject), c.touching);
    // A click is decided on release. In the case with an earlier press, A had already been
    // clicked, so null here also shows that the old click does not last into the new press.
    EXPECT_EQ(TouchScript::ClickedObject.get(), nullptr);
    Input::InjectTouch(0, TouchPhase::Ended, Aim(c.release));
    Frames(1);
    // The release clears the touching object whatever lies under it, empty space included.
    EXPECT_EQ(TouchScript::TouchingObject.get(), nullptr);
    EXPECT_EQ(NameOf(TouchScript::TouchedObject), c.touched);
    EXPECT_EQ(NameOf(TouchScript::ClickedObject), c.clicked);
    EXPECT_EQ(day->currActor == baby, c.tapsBaby);
}

// A click needs the release to hit the last object a press found. A then B publishes B as touched
// but clicks nothing. In the third case the first tap leaves A remembered, the press on empty
// space does not replace it, and the release on A therefore counts as a click.
INSTANTIATE_TEST_SUITE_P(Cases, TouchPresses, ::testing::Values(
    PressCase{"same object is a click", "A", "A", "", "A", "A", "A", false},
    PressCase{"another object is no click", "A", "B", "", "A", "B", "", false},
    PressCase{"empty space then the earlier object is a click on it", "", "A", "A", "", "A", "A", false},
    PressCase{"release on empty space", "A", "", "", "A", "", "", false},
    PressCase{"a masked-out layer is not hit", "Hidden", "Hidden", "", "", "", "", false},
    PressCase{"a click on the baby's collider reaches the day manager", "Click", "Click", "", "Click", "Click", "Click", true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores: "release on empty space"
        // becomes release_on_empty_space.
        std::string n = info.param.what;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char& ch : n) if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Two clicks in turn: the first lands on a listed balloon, the second on the baby, which must
// reach the day manager and leave the remaining balloon alone.
TEST_F(TouchTest, EveryClickGoesToTheBalloonGameBabyOrNot) {
    // The balloon game in its popping phase, with two balloons laid out under its parent.
    GameObject* parent = scene.CreateObject("Balloons");
    GameObject* red = Box("Red", {-1, 1, 6}, 0, parent);
    GameObject* blue = Box("Blue", {1, 1, 6}, 0, parent);
    balloons->balloonParent = &parent->transform();
    balloons->popBalloonList = {red, blue};
    balloons->isActive = true;
    // While this flag is true the game is still blowing and ignores clicks on balloons.
    balloons->isInBalloonBlowState = false;
    Input::InjectTouch(0, TouchPhase::Began, At(red));
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, At(red));
    Frames(1);
    EXPECT_FALSE(red->ActiveSelf()) << "popped";
    EXPECT_EQ(balloons->popBalloonList, std::vector<GameObject*>{blue});
    Input::InjectTouch(0, TouchPhase::Began, At(babyClick));
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, At(babyClick));
    Frames(1);
    EXPECT_EQ(day->currActor, baby);
    EXPECT_TRUE(blue->ActiveSelf()) << "a baby is no balloon";
}

// Press and release are both queued before any frame runs, so neither may swallow the other. The
// baby half uses the pointer calls and the balloon half the touch calls, which covers both ways
// in.
TEST_F(TouchTest, AQuickTapWithinOneFrameTapsTheBabyAndPopsABalloon) {
    Input::InjectPointerDown(At(babyClick));
    Input::InjectPointerUp(At(babyClick));
    // Two frames are run, so the test does not fix in which of them the release is handled.
    Frames(2);
    EXPECT_EQ(day->currActor, baby);

    GameObject* parent = scene.CreateObject("Balloons");
    GameObject* red = Box("Red", {-1, 1, 6}, 0, parent);
    balloons->balloonParent = &parent->transform();
    balloons->popBalloonList = {red};
    balloons->isActive = true;
    balloons->isInBalloonBlowState = false;
    Input::InjectTouch(0, TouchPhase::Began, At(red));
    Input::InjectTouch(0, TouchPhase::Ended, At(red));
    Frames(2);
    EXPECT_FALSE(red->ActiveSelf()) << "popped";
}

TEST_F(TouchTest, PopUpSuspendsEverythingAndItsReleaseIsLost) {
    Input::InjectTouch(0, TouchPhase::Began, At(a));
    Frames(1);
    // The flag is raised between press and release, so the press was handled normally and only the
    // release falls under the pop-up.
    TouchScript::isPopupPresent = true;
    Input::InjectTouch(0, TouchPhase::Ended, At(a));
    Frames(1);
    EXPECT_EQ(TouchScript::TouchingObject.get(), a) << "the release under the pop-up is lost";
    EXPECT_EQ(TouchScript::ClickedObject.get(), nullptr);
    // A handled release without movement reads SamePosition, as the zero stroke among the swipe
    // cases does. None therefore shows that the stroke was not classified either.
    EXPECT_EQ(TouchScript::Swipe, SwipeType::None);
    // A whole tap made under the pop-up must not reach the baby, nor replace the remembered object
    // checked at the end.
    Input::InjectTouch(0, TouchPhase::Began, At(babyClick));
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, At(babyClick));
    Frames(1);
    EXPECT_EQ(day->currActor, nullptr);
    TouchScript::isPopupPresent = false;
    EXPECT_EQ(touch->currObj.get(), a) << "the last press's object stays";
}

// A cancel is not treated as a release, so the touching object stays published after it.
TEST_F(TouchTest, CancelledTouchKeepsTheTouchingObjectUntilALaterReleaseAndGoneObjectsReadNull) {
    Input::InjectTouch(0, TouchPhase::Began, At(a));
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Canceled, At(a));
    Frames(1);
    EXPECT_EQ(TouchScript::TouchingObject.get(), a);
    // Both references must read null once the object is gone, instead of pointing at freed memory.
    // The fixture's own pointer a is not used after this.
    scene.DestroyImmediate(a);
    EXPECT_EQ(TouchScript::TouchingObject.get(), nullptr);
    EXPECT_EQ(touch->currObj.get(), nullptr);
}

TEST_F(TouchTest, UiOnTopTakesTheTouch) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject* button = scene.CreateObject("Button", &canvas->transform());
    auto* rt = button->AddComponent<RectTransform>();
    rt->sizeDelta = {120, 120};
    // Subtracting half the canvas size turns a point measured from the corner into an offset from
    // the middle, so the button lies exactly over the baby's collider.
    rt->anchoredPosition = Canvas::ScreenToCanvas(At(babyClick)) - Canvas::Size() * 0.5f;
    button->AddComponent<Image>();
    Input::InjectTouch(0, TouchPhase::Began, At(babyClick));
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, At(babyClick));
    Frames(1);
    // Without the button the same press and release would click the collider and select the baby,
    // as the press cases show.
    EXPECT_EQ(TouchScript::ClickedObject.get(), nullptr);
    EXPECT_EQ(day->currActor, nullptr);
}

// A stroke of the first finger from (0, 0) by (dx, dy) pixels.
struct SwipeCase {
    // The stroke is in pixels, and its length must exceed the sensitivity to count as a swipe.
    float dx, dy, sensitivity;
    SwipeType expected;
};

class Swipes : public TouchTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, StrokeOfTheFirstFinger) {
    const SwipeCase& c = GetParam();
    touch->SwipeSensivity = c.sensitivity;
    const glm::vec2 from{200, 300};
    Input::InjectTouch(0, TouchPhase::Began, from);
    Frames(1);
    // The halfway move makes it a drag over several frames; the result is still judged on the
    // whole stroke from press to release.
    Input::InjectTouch(0, TouchPhase::Moved, from + glm::vec2(c.dx, c.dy) * 0.5f);
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, from + glm::vec2(c.dx, c.dy));
    Frames(1);
    EXPECT_EQ(TouchScript::Swipe, c.expected);
    // Despite its name, UpPosition holds the offset from press to release, not a screen point.
    EXPECT_EQ(touch->UpPosition, glm::vec2(c.dx, c.dy));
    Frames(3);
    EXPECT_EQ(TouchScript::Swipe, c.expected) << "never reset by the component";
}

// The length is tested first: (30, 40) is 50 long, which does not exceed 50, while (30, 41) is
// about 50.8 and passes. Then the larger axis decides, and a tie goes to the horizontal. Last
// comes the sign, with a threshold of one pixel: dx of 0.5 falls short and reads Left, and dy of
// exactly 1 reads Down.
INSTANTIATE_TEST_SUITE_P(Cases, Swipes, ::testing::Values(
    SwipeCase{0, 80, 0, SwipeType::Up}, SwipeCase{0, -80, 0, SwipeType::Down},
    SwipeCase{80, 10, 0, SwipeType::Right}, SwipeCase{-80, 10, 0, SwipeType::Left},
    SwipeCase{30, 30, 0, SwipeType::Right},          // |dy| = |dx| is horizontal
    SwipeCase{-30, 30, 0, SwipeType::Left},
    SwipeCase{0, 0, 0, SwipeType::SamePosition},
    SwipeCase{30, 40, 50, SwipeType::SamePosition},  // length equal to the sensitivity
    SwipeCase{30, 41, 50, SwipeType::Up},
    SwipeCase{0.5f, 0, 0, SwipeType::Left},          // right needs at least a pixel
    SwipeCase{0, 1, 0, SwipeType::Down}));           // up needs more than a pixel

TEST_F(TouchTest, PinchComparesWithTheDistanceWhenTheSecondFingerCameDown) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 400});
    Frames(1);
    EXPECT_EQ(TouchScript::Pinch, PinchType::None) << "one finger";
    // The second finger lands 300 - 100 = 200 pixels from the first, and this becomes the
    // reference for the rest of the gesture.
    Input::InjectTouch(1, TouchPhase::Began, {300, 400});
    Frames(1);
    EXPECT_FLOAT_EQ(touch->InitialDistance, 200.0f);
    // The fingers are now 320 - 80 = 240 apart, more than 200.
    Input::InjectTouch(0, TouchPhase::Moved, {80, 400});
    Input::InjectTouch(1, TouchPhase::Moved, {320, 400});
    Frames(1);
    EXPECT_EQ(TouchScript::Pinch, PinchType::Increase);
    // The fingers are now 250 - 150 = 100 apart, less than 200.
    Input::InjectTouch(0, TouchPhase::Moved, {150, 400});
    Input::InjectTouch(1, TouchPhase::Moved, {250, 400});
    Frames(1);
    EXPECT_EQ(TouchScript::Pinch, PinchType::Decrease);
    Input::InjectTouch(1, TouchPhase::Moved, {260, 400});  // one finger moving is no pinch
    Frames(1);
    EXPECT_EQ(TouchScript::Pinch, PinchType::None);
    // The gap grows from 110 to 200 in this frame, which would be an increase over the previous
    // frame. None shows that the comparison is with the first distance.
    Input::InjectTouch(0, TouchPhase::Moved, {100, 400});
    Input::InjectTouch(1, TouchPhase::Moved, {300, 400});  // back to the first distance: unchanged
    Frames(1);
    EXPECT_EQ(TouchScript::Pinch, PinchType::None);
    // At 230 apart this pair is wider than the reference, so None after the lift cannot simply be
    // left over from the step before.
    Input::InjectTouch(0, TouchPhase::Moved, {90, 400});
    Input::InjectTouch(1, TouchPhase::Moved, {320, 400});
    Frames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {90, 400});
    Input::InjectTouch(1, TouchPhase::Ended, {320, 400});
    Frames(2);
    EXPECT_EQ(TouchScript::Pinch, PinchType::None) << "the lifting frame has no moving pair";
}

// An object is picked up only when the pointer moves fast enough over it. The steps go through a
// fast arrival, a slow move, a jump to another object, a miss and the release.
TEST_F(TouchTest, DragTrackingPicksWhatAFastPointerCrossesAndForgetsItOnRelease) {
    TouchScript::isDragEnabled = true;
    Input::InjectPointerDown(At(a));
    Frames(1);
    EXPECT_EQ(TouchScript::DragObject.get(), a) << "the pointer came from far away";
    Input::InjectPointerMove(At(a) + glm::vec2(3, 0));  // slower than 5 pixels a frame
    Frames(1);
    // The jump from A to B takes a single frame, far above the speed limit, so the drag object
    // changes although the pointer was never lifted.
    Input::InjectPointerMove(At(b));
    Frames(1);
    EXPECT_EQ(TouchScript::DragObject.get(), b);
    Input::InjectPointerMove(glm::vec2(kEmpty));  // a miss changes nothing
    Frames(1);
    EXPECT_EQ(TouchScript::DragObject.get(), b);
    // Releasing over empty space still clears the drag object, so the clearing does not depend on
    // a hit.
    Input::InjectPointerUp(glm::vec2(kEmpty));
    Frames(1);
    EXPECT_EQ(TouchScript::DragObject.get(), nullptr);
    EXPECT_FALSE(touch->isFirstTouch);
}

} // namespace

// ---- in the real nursery ----

namespace {

// The screen point of the middle of a baby's click collider, as the main camera sees it.
glm::vec2 ScreenPointOf(const PlayerObject& actor) {
    // Aims at the box's own centre, which may be offset from its transform. If the actor has no
    // such collider or box, the result is (-1, -1), a point off the screen.
    const auto* click = actor.gameObject().GetComponentInChildren<CharacterCollider>();
    const auto* box = click ? click->GetComponent<BoxCollider>() : nullptr;
    if (!box) return {-1, -1};
    return glm::vec2(Camera::Main()->WorldToScreenPoint(box->transform().TransformPoint(box->center)));
}

// Returns the first actor whose isInAction is set, or null when there is none yet or no day
// manager exists.
PlayerObject* CryingBaby() {
    DayManager* day = DayManager::Instance();
    // Without a day manager the loop runs over an empty temporary vector, which the range-for
    // keeps alive until it ends.
    for (PlayerObject* actor : day ? day->allActors : std::vector<PlayerObject*>{})
        if (actor && actor->isInAction) return actor;
    return nullptr;
}

TEST(TouchNursery, AFingerOnTheCryingBabyOpensTheMenuAndOneOnTheFloorDoesNothing) {
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    PlayerObject* crying = nullptr;
    // The moment of the first need varies, so the test looks after each frame and stops as soon as
    // a baby has one.
    for (int i = 0; i < 240 && !crying; ++i) {
        n.RunFrames(1);
        crying = CryingBaby();
    }
    ASSERT_NE(crying, nullptr) << "a need comes 1 or 2 seconds into the day";
    DayScreen* screen = DayScreen::Instance();
    ASSERT_TRUE(screen && screen->correctAction);
    // The menu has to be closed at the start, or finding it open at the end would prove nothing.
    EXPECT_FALSE(screen->correctAction->gameObject().ActiveInHierarchy());

    // A touch on empty floor first: nothing opens.
    Input::InjectTouch(0, TouchPhase::Began, {20, 40});
    n.RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, {20, 40});
    n.RunFrames(1);
    EXPECT_FALSE(screen->correctAction->gameObject().ActiveInHierarchy());

    // Computed after the floor touch, from where the baby is now, and used for both press and
    // release so that they hit the same collider.
    const glm::vec2 at = ScreenPointOf(*crying);
    Input::InjectTouch(0, TouchPhase::Began, at);
    n.RunFrames(1);
    // The ray reports the child that carries the collider, while the day manager below reports the
    // actor it belongs to.
    EXPECT_EQ(TouchScript::TouchingObject.get(), &crying->gameObject().GetComponentInChildren<CharacterCollider>()->gameObject());
    Input::InjectTouch(0, TouchPhase::Ended, at);
    n.RunFrames(1);
    EXPECT_EQ(DayManager::Instance()->CurrActor(), crying);
    EXPECT_TRUE(screen->correctAction->gameObject().ActiveInHierarchy()) << "the action menu is open";
}

} // namespace

namespace {

// The spoon and the rattle are taken by the finger that lands on them: a real press there finds
// them through the game's screen, which must not cover them.
struct PropCase {
    MiniGameType type;
    // Serves as the test name suffix and as the failure message, so it has to be a plain word.
    const char* name;
};

// Uses the whole nursery instead of the TouchTest scene, because the game's own screen has to lie
// over the prop for the check to mean anything.
class TouchGameProps : public ::testing::TestWithParam<PropCase> {};

TEST_P(TouchGameProps, APressOnThePropFindsIt) {
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());  // the board closes; the day begins
    n.RunSeconds(0.5);
    EventBroker::CallAct_StartMiniGame(GetParam().type);
    n.RunSeconds(0.5);
    MinigameBase* game = MinigameManager::Instance()->GameOf(GetParam().type);
    ASSERT_TRUE(game && game->isActive);
    Transform* prop = nullptr;
    // At most one of the two casts matches the running game. For a type that is neither, prop
    // stays null and the assertion below stops the test.
    if (auto* spoon = dynamic_cast<SpoonFeedMiniGame*>(game)) prop = spoon->spoonTrans;
    if (auto* shake = dynamic_cast<ShakeToyMiniGame*>(game)) prop = shake->shakerTrans;
    ASSERT_TRUE(prop);
    const auto* box = prop->gameObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    const glm::vec2 at(Camera::Main()->WorldToScreenPoint(prop->TransformPoint(box->center)));
    // Cleared so that an object left from earlier input cannot satisfy the check.
    TouchScript::TouchingObject = nullptr;
    Input::InjectTouch(0, TouchPhase::Began, at);
    n.RunFrames(1);
    EXPECT_EQ(TouchScript::TouchingObject.get(), &prop->gameObject()) << GetParam().name;
    // Lifts the finger so that the injected touch is not left down at the end of the test.
    Input::InjectTouch(0, TouchPhase::Ended, at);
    n.RunFrames(1);
}

INSTANTIATE_TEST_SUITE_P(Games, TouchGameProps, ::testing::Values(PropCase{MiniGameType::SpoonFeeding, "spoon"}, PropCase{MiniGameType::ShakingToy, "rattle"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// In the balloon game's popping phase a tap on a laid-out balloon pops it: the touch component
// hands the game the balloon its ray found through the game's screen.
TEST(TouchBalloons, ATapPopsTheBalloonUnderTheFinger) {
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    n.RunSeconds(0.5);
    EventBroker::CallAct_StartMiniGame(MiniGameType::BalloonBlow);
    n.RunSeconds(0.5);
    auto* game = dynamic_cast<BalloonBlowMiniGame*>(MinigameManager::Instance()->GameOf(MiniGameType::BalloonBlow));
    ASSERT_TRUE(game && game->isActive);
    // Stands in for the blowing phase with two finished balloons. Their scale of 1.5 is above
    // zero, the scale recorded for a burst one, so both can be popped.
    game->scaleList = {{glm::vec3(1.5f), 0}, {glm::vec3(1.5f), 1}};
    game->SetupPopBalloon();
    // Lets the layout take effect before a screen point is worked out from it.
    n.RunFrames(2);
    // Two balloons are needed: popping the last one ends the play, so one must remain after the
    // tap.
    ASSERT_EQ(game->popBalloonList.size(), 2u);
    GameObject* balloon = game->popBalloonList.front();
    const auto* box = balloon->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    const glm::vec2 at(Camera::Main()->WorldToScreenPoint(balloon->transform().TransformPoint(box->center)));
    Input::InjectTouch(0, TouchPhase::Began, at);
    n.RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Ended, at);
    n.RunFrames(1);
    // The click has to name the balloon itself, which shows that nothing on the game's screen took
    // the touch first.
    EXPECT_EQ(TouchScript::ClickedObject.get(), balloon);
    EXPECT_FALSE(balloon->ActiveSelf()) << "popped";
    EXPECT_EQ(game->popBalloonList.size(), 1u);
}

} // namespace
