// The single-instance accessor, the random source and injected input.
#include "engine/runtime_fixture.h"

#include "engine/core/random.h"
#include "engine/core/single_instance.h"

#include <climits>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Never registers itself, so its instance can only be found by the scene search.
class Manager : public Component, public SingleInstance<Manager> {};
// Registers itself on creation, so HasInstance is already true before anyone calls Instance.
class SelfRegistering : public Component, public SingleInstance<SelfRegistering> {
public:
    void OnCreate() override { Register(this); }
};

} // namespace

TEST_F(RuntimeTest, InstanceFallsBackToTheSceneSearchAndKeepsIt) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    GameObject* o = scene.CreateObject("manager");
    auto* m = o->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m);
    o->SetActive(false);  // the search would no longer find it; the kept one is returned
    EXPECT_EQ(Manager::Instance(), m);

    // Destroy takes effect at the end of the frame, so the kept pointer stays valid until then.
    // HasInstance is checked before Instance afterwards, because Instance may search and keep what
    // it finds.
    scene.Destroy(o);
    EXPECT_EQ(Manager::Instance(), m) << "alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

// Covers both ways an instance is found: by registration, which is cleared at once by
// DestroyImmediate with no frame run, and by search.
TEST_F(RuntimeTest, InstanceIsNullAfterDestroyImmediateAndFindsTheNextOne) {
    GameObject* first = scene.CreateObject("first");
    auto* a = first->AddComponent<SelfRegistering>();
    EXPECT_TRUE(SelfRegistering::HasInstance());
    EXPECT_EQ(SelfRegistering::Instance(), a);
    scene.DestroyImmediate(first);
    EXPECT_FALSE(SelfRegistering::HasInstance());

    GameObject* inactive = scene.CreateObject("inactive");
    inactive->SetActive(false);
    Manager* hiddenManager = inactive->AddComponent<Manager>();
    // An empty search result must not be kept, or the call after the activation would still return
    // null instead of finding the component.
    EXPECT_EQ(Manager::Instance(), nullptr) << "the search finds only active components";
    inactive->SetActive(true);
    EXPECT_EQ(Manager::Instance(), hiddenManager);
}

TEST(RandomSource, IntegerRangeExcludesTheUpperBound) {
    Random::Seed(11);
    std::set<int> seen;
    // With 2000 draws over three values, missing one is practically impossible, and the fixed seed
    // makes the outcome repeatable. A set shows both that 7, 8 and 9 all occur and that nothing
    // else does.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(7, 10));
    EXPECT_EQ(seen, (std::set<int>{7, 8, 9}));
    // An empty range and a reversed one both give the lower bound. In the loop below, -3 up to but
    // excluding -2 leaves -3 as the only value.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomSource, FloatRangeStaysWithinBothBounds) {
    Random::Seed(12);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(4.0f, 8.0f);
        ASSERT_TRUE(v >= 4.0f && v <= 8.0f) << v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // A band of 0.01 at one end is 1/400 of the range 4 to 8, so about 12 of the 5000 draws should
    // land in it; this shows that the draws reach close to both ends.
    EXPECT_LT(lo, 4.01f);
    EXPECT_GT(hi, 7.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    const float v = Random::Value();
    EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

TEST(RandomSource, SameSeedGivesTheSameSequence) {
    // Integers, floats and ids are drawn in turn, so a seed has to reset everything that any of
    // the three depends on. Reseeding inside the lambda makes each call independent of the draws
    // before it.
    auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<std::string> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(std::to_string(Random::Range(0, 1000)));
            out.push_back(std::to_string(Random::Range(0.0f, 1.0f)));
            out.push_back(Random::NewGuid().ToString());
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

// The draws are the engine's own arithmetic on the generator's words, never a standard
// library's distribution, so the same seed gives these numbers on every platform.
TEST(RandomSource, DrawsForASeedArePinnedAcrossPlatforms) {
    struct Case {
        int lo, hi;
        std::vector<int> expected;
    };
    // The second row spans 4294967295, which does not fit in a signed 32-bit int, so it also
    // checks that the width is computed without overflow and that negative results come out right.
    const Case cases[] = {
        {0, 1000, {754, 949, 117, 891}},
        {INT32_MIN, INT32_MAX, {1092576561, 1929733971, -1643193151}},
    };
    for (const Case& c : cases) {
        // Each row starts again from the same seed, so its expected values do not depend on the
        // rows before it.
        Random::Seed(7);
        std::vector<int> got;
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(Random::Range(c.lo, c.hi));
        EXPECT_EQ(got, c.expected) << c.lo << ".." << c.hi;
    }
    Random::Seed(7);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.00941246748f);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.806151271f);
    // The id must be the first thing drawn after seeding, as the two floats above have already
    // moved the generator on.
    Random::Seed(7);
    EXPECT_EQ(Random::NewGuid().ToString(), "c11f6531eb66d9a7f30567547a34c162");
}

TEST(RandomSource, GuidsOrderByHighThenLowWord) {
    // The low word 9 is larger than 0, yet the high word decides; the low word counts only when
    // the high words are equal, as in the next line.
    EXPECT_LT((Guid{1, 9}), (Guid{2, 0}));
    EXPECT_LT((Guid{1, 1}), (Guid{1, 2}));
    EXPECT_EQ((Guid{3, 4}), (Guid{3, 4}));
    // Each word prints as 16 lower-case hex digits with leading zeros, the high word first, so the
    // text always has 32 digits.
    EXPECT_EQ((Guid{0xab, 1}.ToString()), "00000000000000ab0000000000000001");
    Random::Seed(1);
    std::set<Guid> many;
    for (int i = 0; i < 1000; ++i) many.insert(Random::NewGuid());
    EXPECT_EQ(many.size(), 1000u);
}

// Injected events take effect in the next frame. Held describes the state after all of that
// frame's events, so it is false here even though the press is still reported, and the position is
// that of the last event.
TEST_F(RuntimeTest, PointerDownAndUpInOneFrameGivePressedAndReleased) {
    Input::InjectPointerDown({30, 40});
    Input::InjectPointerUp({32, 41});
    Frames(1);
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(32, 41));
    Frames(1);
    EXPECT_FALSE(Input::PointerPressed() || Input::PointerReleased());
}

TEST_F(RuntimeTest, ATapWithinOneFrameIsABeginningThenAnEnd) {
    // A touchpad click or a slow frame puts both ends of a tap into one frame; callers that act on
    // a touch's beginning must still see it.
    struct Tap {
        const char* what;
        void (*inject)();
        TouchPhase end;
    };
    const Tap taps[] = {
        {"mouse", [] { Input::InjectPointerDown({30, 40}); Input::InjectPointerUp({32, 41}); }, TouchPhase::Ended},
        {"finger", [] { Input::InjectTouch(0, TouchPhase::Began, {30, 40}); Input::InjectTouch(0, TouchPhase::Ended, {32, 41}); }, TouchPhase::Ended},
        {"cancelled finger", [] { Input::InjectTouch(0, TouchPhase::Began, {30, 40}); Input::InjectTouch(0, TouchPhase::Canceled, {32, 41}); }, TouchPhase::Canceled},
    };
    // The touch spreads over three frames: Began, then the held-back end, then gone. The zero
    // count in the third frame also means the next row starts with no touch left over.
    for (const Tap& tap : taps) {
        tap.inject();
        Frames(1);
        ASSERT_EQ(Input::TouchCount(), 1) << tap.what;
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began) << tap.what;
        // Only the phase is held back; the position is already that of the end event.
        EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(32, 41)) << tap.what;
        Frames(1);
        ASSERT_EQ(Input::TouchCount(), 1) << tap.what;
        EXPECT_EQ(Input::GetTouch(0).phase, tap.end) << tap.what;
        EXPECT_FALSE(Input::PointerPressed() || Input::PointerReleased()) << tap.what << ": the pointer flags came in the tap's frame";
        Frames(1);
        EXPECT_EQ(Input::TouchCount(), 0) << tap.what;
    }
    // A held-back end does not outlive a reset.
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({1, 1});
    Frames(1);
    // The end of the first tap is still waiting here. If it survived the reset it would turn up in
    // the second frame after the new touch and show Ended instead of Stationary.
    Input::Reset();
    Input::InjectTouch(0, TouchPhase::Began, {5, 5});
    Frames(1);
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(RuntimeTest, PointerHeldAcrossFrames) {
    struct Frame {
        void (*inject)();
        bool pressed, held, released;
    };
    // Each row injects its events and then runs one frame. Pressed and released last a single
    // frame, while held carries on through frames without input or with only a move, and is
    // already false in the frame of the release.
    const Frame frames[] = {
        {[] { Input::InjectPointerDown({1, 1}); }, true, true, false},
        {[] {}, false, true, false},
        {[] { Input::InjectPointerMove({5, 5}); }, false, true, false},
        {[] { Input::InjectPointerUp({5, 5}); }, false, false, true},
        {[] {}, false, false, false},
    };
    int i = 0;
    for (const Frame& f : frames) {
        f.inject();
        Frames(1);
        EXPECT_EQ(Input::PointerPressed(), f.pressed) << "frame " << i;
        EXPECT_EQ(Input::PointerHeld(), f.held) << "frame " << i;
        EXPECT_EQ(Input::PointerReleased(), f.released) << "frame " << i;
        ++i;
    }
}

TEST_F(RuntimeTest, TouchesKeepTheirFingerIds) {
    // Looks a touch up by finger id because indices shift when another touch ends; a finger with
    // no touch gives nullopt.
    auto phaseOf = [](int finger) -> std::optional<TouchPhase> {
        for (const Touch& t : Input::Touches())
            if (t.fingerId == finger) return t.phase;
        return std::nullopt;
    };
    Input::InjectTouch(0, TouchPhase::Began, {10, 10});
    Input::InjectTouch(3, TouchPhase::Began, {100, 200});
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(phaseOf(0), TouchPhase::Began);
    EXPECT_EQ(phaseOf(3), TouchPhase::Began);
    EXPECT_TRUE(Input::PointerPressed()) << "finger 0 is the primary pointer";

    Input::InjectTouch(3, TouchPhase::Moved, {110, 190});
    Frames(1);
    EXPECT_EQ(phaseOf(0), TouchPhase::Stationary);
    EXPECT_EQ(phaseOf(3), TouchPhase::Moved);
    // Finger 3 is second in the list; it moved from (100, 200) to (110, 190), so the delta is (10,
    // -10).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(10, -10));

    Input::InjectTouch(0, TouchPhase::Ended, {10, 10});
    Frames(1);
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);
    EXPECT_TRUE(Input::PointerReleased());
    Frames(1);
    // An ended touch stays listed for the one frame that reports it. Once finger 0 is gone, finger
    // 3 moves from index 1 to index 0 but keeps its id.
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Input::InjectTouch(7, TouchPhase::Moved, {1, 1});  // never began: ignored
    Input::InjectTouch(5, TouchPhase::Began, {1, 1});
    Input::InjectTouch(5, TouchPhase::Moved, {4, 5});  // began and moved in one frame: still a beginning
    Frames(1);
    EXPECT_EQ(phaseOf(7), std::nullopt);
    EXPECT_EQ(phaseOf(5), TouchPhase::Began);
    EXPECT_FALSE(Input::PointerPressed()) << "other fingers are not the primary pointer";
}

TEST_F(RuntimeTest, BackKeyIsPressedForOneFrame) {
    Input::InjectBackKey();
    Frames(1);
    EXPECT_TRUE(Input::BackKeyPressed());
    // No release is injected; the flag has to clear by itself when the next frame runs.
    Frames(1);
    EXPECT_FALSE(Input::BackKeyPressed());
}

// Uses no fixture, whose own scene would be live as well. Ending a, which is not current, leaves b
// current; ending b after c was made leaves c. After the last one ends the result must be null and
// not a pointer to a dead scene.
TEST(SceneCurrent, IsTheNewestLiveSceneWhateverOrderScenesEnd) {
    auto a = std::make_unique<Scene>();
    auto b = std::make_unique<Scene>();
    EXPECT_EQ(Scene::Current(), b.get());
    a.reset();
    EXPECT_EQ(Scene::Current(), b.get());
    auto c = std::make_unique<Scene>();
    b.reset();
    EXPECT_EQ(Scene::Current(), c.get());
    c.reset();
    EXPECT_EQ(Scene::Current(), nullptr);
}
