// Screens: the 0.1 s input gate, element placement, the fade surface, the preloader's hand-over,
// the loading pop-up, the stats pop-up and the reward notifier.
#include "harness/nursery.h"

#include "game/classified/classified_screen.h"

#include "engine/core/application.h"
#include "engine/services/ad_network.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/services/haptics.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/day/main_director.h"
#include "engine/render/particle_system.h"
#include "game/economy/reward_notifier.h"
#include "game/ui/stats_screen.h"
#include "game/input/touch_script.h"
#include "game/ui/gui_move.h"
#include "game/ui/loading_screen.h"
#include "game/ui/preloader_screen.h"
#include "game/ui/screen_base.h"
#include "game/ui/screen_fade.h"
#include "game/world/audio_manager.h"
#include "support/sound_probe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::LogLevel;

const std::string kClose = std::string(support::kStatsScreen) + "/Base/Panel/Close";
const std::string kStatsBase = std::string(support::kStatsScreen) + "/Base";

// The tests share one way in: Boot goes past the preloader, but the fade surface still swallows
// taps, so WaitForFade has to come before the first tap.
class Screens : public testing::Test {
protected:
    // Past the splash and the day's board, into the nursery.
    void BootToNursery() {
        n.Boot();
        n.WaitForFade();
        ASSERT_TRUE(n.ChooseBabies());
    }
    support::Nursery n;
};

// The gate opens 0.1 s after a screen opens; a press before that is logged (pointer down, up and
// click each) and still handled.
TEST_F(Screens, APressBeforeTheGateOpensIsLoggedAndStillHandled) {
    BootToNursery();
    ASSERT_TRUE(n.Tap(support::kStatsButton));
    ASSERT_TRUE(n.Visible(kStatsBase));
    ASSERT_TRUE(n.Tap(kClose));  // two frames: well inside 0.1 s
    EXPECT_EQ(n.log.Count("Close is not in active screen"), 3);
    EXPECT_FALSE(n.Visible(kStatsBase));

    // The earlier lines are dropped so that the count below covers the second opening only. Its
    // 0.2 s is twice the gate's delay.
    n.log.Clear();
    ASSERT_TRUE(n.Tap(support::kStatsButton));
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kClose));
    EXPECT_EQ(n.log.Count("Close is not in active screen"), 0);
    EXPECT_FALSE(n.Visible(kStatsBase));
}

TEST_F(Screens, StatsCloseGivesTheButtonFeedbackTwice) {
    BootToNursery();
    // The taps made on the way into the nursery have been counted already, so the counts start
    // again here.
    engine::Haptics::ResetCounts();
    const auto* audio = game::AudioManager::Instance();
    support::SoundProbe sound;
    ASSERT_TRUE(n.Tap(support::kStatsButton));
    EXPECT_EQ(engine::Haptics::Selections(), 1);
    EXPECT_EQ(sound.Audible(audio->touchDownClip), 1);
    // A flag shared by the whole game: it is up while a pop-up is open and has to come down with
    // it.
    EXPECT_TRUE(game::TouchScript::isPopupPresent);
    EXPECT_FALSE(n.Visible(support::kStatsButton)) << "the banner's buttons hide under the pop-up";
    const auto* stats = game::StatsScreen::Instance();
    // The bars of a fresh install: friendship starts half full, love and style at 0.15.
    EXPECT_FLOAT_EQ(stats->friendProgressbar->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(stats->loveProgressbar->fillAmount, 0.15f);
    EXPECT_FLOAT_EQ(stats->styleProgressbar->fillAmount, 0.15f);

    // Past the gate, so the close is an ordinary press. The counts are cleared again, and the two
    // below belong to the close alone.
    n.RunSeconds(0.2);
    engine::Haptics::ResetCounts();
    sound.Clear();
    ASSERT_TRUE(n.Tap(kClose));
    EXPECT_EQ(engine::Haptics::Selections(), 2);
    EXPECT_EQ(sound.Audible(audio->touchDownClip), 2);
    EXPECT_FALSE(n.Visible(kStatsBase));
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    EXPECT_TRUE(n.Visible(support::kStatsButton));
}

// A screen whose per-frame step is counted.
class ProbeScreen : public game::ScreenBase {
public:
    // Goes up once for each per-frame step the base class lets through, so it stays at 0 while the
    // gate is shut.
    int updates = 0;
    void UpdateLoop() override { ++updates; }
};

// Drives a bare screen without the nursery, so that the gate's timing can be counted in single
// frames.
class Gate : public testing::Test {
protected:
    void SetUp() override {
        h.scene.Load([this](engine::Scene& s) {
            engine::GameObject* o = s.CreateObject("Probe");
            o->AddComponent<engine::RectTransform>();
            // Nothing here assigns screenBaseObj; the screen looks for its base itself, and this
            // child is there for it to find.
            s.CreateObject("Base", &o->transform());
            screen = o->AddComponent<ProbeScreen>();
        });
        // The start step runs in this frame and hides the base, because disableScreenOnAwake is on
        // unless a test turns it off.
        h.RunFrames(1);
        ASSERT_FALSE(screen->screenBaseObj->ActiveSelf()) << "hidden once started";
    }
    // Opening takes both calls in this order. Afterwards the base is visible, but the gate stays
    // shut for another 0.1 s.
    void Open() {
        screen->InitScreen();
        screen->OnScreenLoadComplete();
    }
    support::Harness h;
    ProbeScreen* screen = nullptr;
};

TEST_F(Gate, AnExitBeforeTheGateOpensKeepsTheHiddenScreenIdle) {
    Open();
    EXPECT_TRUE(screen->screenBaseObj->ActiveSelf());
    // Three frames are 0.05 s, half of the gate's delay, so the opening is still pending when the
    // screen exits.
    h.RunFrames(3);
    screen->ExitScreen();
    // Long enough for the pending opening to have come due. Had the exit not cancelled it, the
    // hidden screen would now be taking input and running its steps.
    h.RunSeconds(1);
    EXPECT_FALSE(screen->isUpdateInput);
    EXPECT_EQ(screen->updates, 0);
    EXPECT_FALSE(screen->screenBaseObj->ActiveSelf());
}

TEST_F(Gate, TheGateOpensAfterATenthOfASecondAndClosesAtExit) {
    Open();
    h.RunFrames(5);  // 0.083 s
    EXPECT_EQ(screen->updates, 0);
    h.RunFrames(2);  // 0.117 s
    EXPECT_TRUE(screen->isUpdateInput);
    // At least one and not an exact count, since the frame in which the gate opens may or may not
    // run a step itself.
    EXPECT_GE(screen->updates, 1);
    screen->ExitScreen();
    const int updates = screen->updates;
    h.RunSeconds(0.5);
    EXPECT_EQ(screen->updates, updates);
}

TEST_F(Gate, AScreenThatStaysVisibleAfterExitOnlyStopsItsWork) {
    // Set after the start step, so the base has already been hidden once; Open shows it again, and
    // the exit now leaves it showing.
    screen->disableScreenOnAwake = false;
    Open();
    // The gate has to be open by now, or the flag checked at the end would be false without the
    // exit doing anything.
    h.RunSeconds(0.2);
    screen->ExitScreen();
    EXPECT_TRUE(screen->screenBaseObj->ActiveSelf());
    EXPECT_FALSE(screen->isUpdateInput);
}

// Element placement. The element is created at local (1, 2, 3) under a parent at (10, 0, 0),
// then moved by hand to (7, 7, 7) before the operation.
enum class Op { OpenTweened, OpenUntweened, ResetTweened, ResetUntweened };
struct Placement {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    bool active;
    // Tells whether exitPos and targetPos are local or world positions; expectedLocal is local in
    // either case.
    bool isLocal;
    // Zero is not a place here: it means going back to where the element was created.
    glm::vec3 exitPos;
    Op op;
    glm::vec3 expectedLocal;
};

void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class GuiMovePlacement : public testing::TestWithParam<Placement> {};

TEST_P(GuiMovePlacement, PutsTheElementWhereItsDataSays) {
    const Placement& c = GetParam();
    support::Harness h;
    game::GuiMove* move = nullptr;
    h.scene.Load([&](engine::Scene& s) {
        engine::GameObject* parent = s.CreateObject("Parent");
        parent->transform().localPosition = {10, 0, 0};
        engine::GameObject* element = s.CreateObject("Element", &parent->transform());
        // Placed before the component is added, so this is the creation position that the
        // component remembers.
        element->transform().localPosition = {1, 2, 3};
        move = element->AddComponent<game::GuiMove>();
        move->isLocal = c.isLocal;
        move->exitPos = c.exitPos;
        move->targetPos = {4, 4, 4};
    });
    engine::Transform& t = move->transform();
    // A third place, different from both the creation position and the target, so that "did not
    // move" cannot be mistaken for "went back".
    t.localPosition = {7, 7, 7};
    t.gameObject().SetActive(c.active);
    switch (c.op) {
        case Op::OpenTweened: move->InitialseCompement(true); break;
        case Op::OpenUntweened: move->InitialseCompement(false); break;
        case Op::ResetTweened: move->Reset(true); break;
        case Op::ResetUntweened: move->Reset(false); break;
    }
    // No frame runs after the call, so this is where the call itself puts the element; for a
    // tweened opening it is the place the tween sets out from. Exact comparison is fine, as these
    // small whole numbers are exact in a float.
    EXPECT_EQ(t.localPosition, c.expectedLocal);
}

const glm::vec3 kMoved{7, 7, 7}, kCreated{1, 2, 3}, kZero{0, 0, 0};
// With world positions a zero exit still means the creation position: taken as the world's origin
// it would be local (-10, 0, 0) under this parent.
INSTANTIATE_TEST_SUITE_P(
    Table, GuiMovePlacement,
    testing::Values(Placement{"ExitAtZeroReturnsToCreation", true, true, kZero, Op::ResetUntweened, kCreated},
                    Placement{"ExitPosition", true, true, {5, 6, 0}, Op::ResetUntweened, {5, 6, 0}},
                    Placement{"InactiveResetDoesNotMove", false, true, kZero, Op::ResetUntweened, kMoved},
                    Placement{"TweenedResetDoesNotMove", true, true, {5, 6, 0}, Op::ResetTweened, kMoved},
                    Placement{"UntweenedOpenGoesToTarget", true, true, kZero, Op::OpenUntweened, {4, 4, 4}},
                    Placement{"TweenedOpenReturnsToCreation", true, true, kZero, Op::OpenTweened, kCreated},
                    Placement{"InactiveOpenDoesNotMove", false, true, kZero, Op::OpenTweened, kMoved},
                    Placement{"WorldExitAtZeroReturnsToCreation", true, false, kZero, Op::ResetUntweened, kCreated},
                    // Target (4, 4, 4) in world space is local (-6, 4, 4) under the parent.
                    Placement{"WorldTarget", true, false, kZero, Op::OpenUntweened, {-6, 4, 4}}),
    [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// The fade surface steps its alpha by fadeRate once per frame.
class Fade : public testing::Test {
protected:
    // An alpha of 1 gives the opaque surface that blocks touches, ready to fade out; an alpha of 0
    // gives a clear one that lets them through, ready to fade in.
    void Build(float alpha) {
        h.scene.Load([&](engine::Scene& s) {
            engine::GameObject* o = s.CreateObject("Fade");
            image = o->AddComponent<engine::Image>();
            image->color.a = alpha;
            image->raycastTarget = alpha > 0;
            // Added after the image, which is the surface the fade works on.
            fade = o->AddComponent<game::ScreenFade>();
        });
        h.RunFrames(1);
    }
    support::Harness h;
    engine::Image* image = nullptr;
    game::ScreenFade* fade = nullptr;
};

TEST_F(Fade, FadeOutTakes101StepsAndOnlyThenLetsTouchesThrough) {
    Build(1.0f);
    fade->ShowFadeOutEffect();
    // Counts steps and not frames, so it does not matter whether ShowFadeOutEffect takes the first
    // step itself.
    while (fade->stepsTaken < 100) {
        EXPECT_TRUE(image->raycastTarget) << "step " << fade->stepsTaken;
        h.RunFrames(1);
    }
    // 0.01 has no exact float value, so taking it from 1 a hundred times ends slightly above 0,
    // and a 101st step is needed.
    EXPECT_GT(image->color.a, 0.0f) << "100 steps of 0.01 leave a sliver";
    EXPECT_TRUE(image->raycastTarget);
    h.RunFrames(1);
    EXPECT_EQ(fade->stepsTaken, 101);
    EXPECT_EQ(image->color.a, 0.0f) << "held at 0, not left at -0.01 to be drawn";
    // Touches are let through one frame after the last step, not in the same one.
    h.RunFrames(1);
    EXPECT_FALSE(image->raycastTarget);
    // Another 60 frames must add no steps: the fade stops by itself.
    h.RunSeconds(1);
    EXPECT_EQ(fade->stepsTaken, 101);
}

TEST_F(Fade, FadeInTakes101StepsAndEndsJustAboveOne) {
    Build(0.0f);
    fade->ShowFadeInEffect();
    EXPECT_TRUE(image->raycastTarget) << "the surface blocks touches from the first step";
    // 180 frames, well past the 101 that are needed, so an extra step would show in the count.
    h.RunSeconds(3);
    EXPECT_EQ(fade->stepsTaken, 101);
    // A hundred additions of 0.01 fall just short of 1, so the 101st step ends a little under
    // 1.01. Unlike the fade-out's end at 0, this end is not held at its limit.
    EXPECT_GT(image->color.a, 1.0f);
    EXPECT_LT(image->color.a, 1.01f);
    EXPECT_TRUE(image->raycastTarget);
}

TEST_F(Screens, TheNurseryFadesInAfterTheHandOverAndTakesNoTouchesUntilThen) {
    n.Boot();
    const auto* fade = n.Find(support::kScreenFade)->GetComponent<game::ScreenFade>();
    EXPECT_EQ(fade->stepsTaken, 1);
    const std::string select = std::string(support::kBoard) + "/Scroller/Content/Page1/Ad0/Select";
    // With the one step already taken this makes 51 of 101, so the surface is still about half
    // opaque.
    n.RunFrames(50);
    EXPECT_FALSE(n.Tap(select)) << "covered by the fade surface";
    n.WaitForFade();
    EXPECT_EQ(fade->stepsTaken, 101);
    // The same tap that failed before now succeeds, so the fade surface was the only thing in its
    // way.
    EXPECT_TRUE(n.Tap(select));
}

// The preloader asks for the data at the first frame after its 2.5 s and is gone at that frame's end.
TEST_F(Screens, ThePreloaderHandsOverExactlyOnceAtTheFirstFrameAfterItsDelay) {
    // Build and not Boot, because Boot would already have gone past the preloader.
    n.Build();
    const std::string base = std::string(support::kPreloader) + "/Base";
    // The frame that reaches 2.5 s must not hand over yet, so every one of the 150 frames has to
    // leave the preloader up and the play count at 0.
    for (int frame = 1; frame <= 150; ++frame) {  // 150 frames of 1/60 s: 2.5 s
        n.RunFrames(1);
        ASSERT_NE(n.Find(support::kPreloader), nullptr) << "frame " << frame;
        ASSERT_TRUE(n.Visible(base)) << "frame " << frame;
        ASSERT_EQ(game::GamePlayManager::Instance()->playCount, 0) << "frame " << frame;
    }
    EXPECT_EQ(game::MainDirector::_currentScreen, n.Find(support::kPreloader)->GetComponent<game::PreloaderScreen>());
    // Frame 151 does the whole hand-over: the play count goes to 1, the day's board opens and the
    // preloader is destroyed.
    n.RunFrames(1);
    EXPECT_EQ(game::GamePlayManager::Instance()->playCount, 1);
    EXPECT_EQ(n.Find(support::kPreloader), nullptr);
    EXPECT_EQ(game::PreloaderScreen::instance(), nullptr);
    EXPECT_EQ(game::MainDirector::_currentScreen, game::ClassifiedScreen::Instance())
        << "the day's board opened in the hand-over; no pointer to the destroyed preloader is kept";
    EXPECT_EQ(n.Label(support::kCreditText), "5K");
    // Five more seconds must bring neither a second hand-over nor a second first-time save.
    n.RunSeconds(5);
    EXPECT_EQ(game::GamePlayManager::Instance()->playCount, 1);
    EXPECT_EQ(n.log.Count("first time saving"), 1);
}

TEST_F(Screens, ThePreloaderOffersTheMakersGamesAndScrollsItsBar) {
    n.Build();
    // Well inside the preloader's 2.5 s, so its button is still there to be tapped.
    n.RunSeconds(0.5);
    ASSERT_TRUE(n.Tap(std::string(support::kPreloader) + "/Base/More Games"));
    EXPECT_EQ(engine::Application::LastOpenedUrl(), game::GlobalClass::moreGamesAndroid);
    EXPECT_EQ(game::GlobalClass::moreGamesAndroid.rfind("https://", 0), 0u) << "set from the deployment settings";

    // A tenth of the stripe texture's width per second of game time.
    const auto* stripes = n.Find(std::string(support::kPreloader) + "/Base/LoadingBar/Stripes")->GetComponent<engine::RawImage>();
    // With the 0.5 s before and the tap's two frames this comes to about 2.03 s. That is short of
    // the hand-over, which would destroy the object `stripes` points to, and just enough to carry
    // the offset past 0.2: 2.03 * 0.1 = 0.203.
    n.RunSeconds(1.5);
    EXPECT_NEAR(stripes->uvRect.x, engine::Time::TimeSinceStart() * 0.1, 1e-5);
    EXPECT_GT(stripes->uvRect.x, 0.2f);
    EXPECT_EQ(stripes->uvRect.y, 0.0f);
}

// The loading pop-up by the source it was opened with.
struct LoadingCase {
    const char* source;
    // True for an unknown source: completion then logs an error and leaves the pop-up open, so
    // this one flag drives both expectations.
    bool staysUp;
    // The value of isLoadingComplete afterwards. Closing does not imply it: "Menu" closes the
    // pop-up and still leaves it false.
    bool complete;
    float waitTime;
};

// The quotes keep the case with the empty source visible in the test output.
void PrintTo(const LoadingCase& c, std::ostream* os) { *os << '"' << c.source << '"'; }

class LoadingSources : public Screens, public testing::WithParamInterface<LoadingCase> {};

TEST_P(LoadingSources, CloseOnCompletionOnlyForKnownSources) {
    const LoadingCase& c = GetParam();
    n.Boot();
    auto* loading = game::LoadingScreen::instance();
    loading->InitLoadingScreen(c.source);
    EXPECT_EQ(loading->waitTime, c.waitTime);
    // Past the screen's input gate and past the 0.1 s wait of the known sources, but short of the
    // 1 s the others have.
    n.RunSeconds(0.2);
    loading->OnLoadingComplete();
    const std::string base = std::string(support::kLoadingScreen) + "/Base";
    EXPECT_EQ(n.Visible(base), c.staysUp);
    EXPECT_EQ(loading->isLoadingComplete, c.complete);
    EXPECT_EQ(n.log.Contains(LogLevel::Error, "Unknown Call Source"), c.staysUp);
    if (!c.staysUp) {
        // A closed pop-up forgets its source and leaves no delayed call behind that could fire
        // after it has gone.
        EXPECT_EQ(loading->loadingScreenSource, "");
        EXPECT_FALSE(loading->IsCallPending("WaitBeforeLevelLoading"));
    }
}

// Sources are matched exactly, so "menu" is as unknown as "Shop" or an empty string. Their 1.0 is
// the wait time the pop-up starts out with, which an unknown source leaves alone.
INSTANTIATE_TEST_SUITE_P(Table, LoadingSources,
                         testing::Values(LoadingCase{"GamePlay", false, true, 0.1f}, LoadingCase{"Menu", false, false, 0.1f},
                                         LoadingCase{"Shop", true, false, 1.0f}, LoadingCase{"", true, false, 1.0f},
                                         LoadingCase{"menu", true, false, 1.0f}));

TEST_F(Screens, AnUnknownLoadingSourceKeepsTheWaitTimeItHad) {
    n.Boot();
    auto* loading = game::LoadingScreen::instance();
    loading->InitLoadingScreen("Menu");
    loading->OnLoadingComplete();
    // "Menu" has set the wait time to 0.1, and an unknown source does not put it back to 1.0. The
    // table's 1.0 therefore holds only for a pop-up not yet opened from a known source.
    loading->InitLoadingScreen("Shop");
    EXPECT_EQ(loading->waitTime, 0.1f);
}

// The reward notifier's lines: sign, percentage and colour.
struct Reward {
    // A fraction and not a percentage: 0.2 is shown as "+20 %".
    float value;
    const char* text;
    engine::Color color;
};

void PrintTo(const Reward& c, std::ostream* os) { *os << c.value; }

class RewardLines : public Screens, public testing::WithParamInterface<Reward> {};

TEST_P(RewardLines, ShowTheChangeAsAPercentage) {
    n.Boot();
    auto* notifier = game::RewardNotifier::Instance();
    // The arguments are the credit, the friend change, the love change and the particle id. One
    // call therefore tries the rule with both signs.
    notifier->SetRewardBase(0, GetParam().value, -GetParam().value, 1);
    EXPECT_EQ(n.Label(std::string(support::kNotifBase) + "/FriendText"), GetParam().text);
    EXPECT_EQ(notifier->friendText->color, GetParam().color);
    // The love line is the same rule; its value here has the other sign.
    const std::string love = n.Label(std::string(support::kNotifBase) + "/LoveText");
    // Negating 0.0f gives -0.0f, which must still read "--" with no sign. For other values the
    // first character, the sign, is cut off both texts and the rest must be the same.
    if (GetParam().value == 0.0f) EXPECT_EQ(love, "--");
    else EXPECT_EQ(love.substr(1), std::string(GetParam().text).substr(1));
}

// Green is a gain, red a loss and grey no change.
const engine::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};
INSTANTIATE_TEST_SUITE_P(Table, RewardLines,
                         testing::Values(Reward{0.03f, "+3 %", kGreen}, Reward{0.2f, "+20 %", kGreen},
                                         Reward{-0.2f, "-20 %", kRed}, Reward{0.0f, "--", kGrey},
                                         Reward{0.125f, "+12.5 %", kGreen}, Reward{-0.015f, "-1.5 %", kRed},
                                         Reward{1.0f, "+100 %", kGreen}));

TEST_F(Screens, AReportMadeUnderAVideoWaitsWholeUntilTheVideoIsGone) {
    // Plays nothing and keeps the callback, so the video lasts until the test calls `done`.
    struct HeldVideo final : engine::AdVideoPlayer {
        std::function<void(engine::ShowResult)> done;
        void Play(const std::string&, std::function<void(engine::ShowResult)> d) override { done = std::move(d); }
    } video;
    n.Boot();
    // The network is handed the address of a local variable, so it has to be taken back before the
    // test returns.
    engine::AdNetwork::SetVideoPlayer(&video);
    engine::AdNetwork::SetVideoPlayback(true);
    engine::AdNetwork::Show("FakeNews");
    ASSERT_TRUE(engine::AdNetwork::VideoPlaying());
    auto* notifier = game::RewardNotifier::Instance();
    const std::string base(support::kNotifBase);
    auto* group = n.Find(base)->GetComponent<engine::CanvasGroup>();
    notifier->SetRewardBase(-1, -0.2f, 0.2f, -1);
    // Longer than the four seconds a report is normally shown. The alpha is still exactly 1
    // afterwards, so the fade has not even begun.
    n.RunSeconds(6);
    EXPECT_TRUE(n.Visible(base)) << "still there behind the video";
    EXPECT_EQ(group->alpha, 1.0f);
    video.done(engine::ShowResult::Finished);
    // One second into the report's own time, which starts when the video ends; the panel is still
    // more than half opaque.
    n.RunSeconds(1);
    EXPECT_TRUE(n.Visible(base)) << "the player sees it once the video is gone";
    EXPECT_GT(group->alpha, 0.5f);
    // 1 + 3.5 = 4.5 s since the video ended, past the four seconds.
    n.RunSeconds(3.5);
    EXPECT_FALSE(n.Visible(base));
    // These settings belong to the ad network and not to this test's scene, so they are put back
    // for the tests that follow.
    engine::AdNetwork::SetVideoPlayback(false);
    engine::AdNetwork::SetVideoPlayer(nullptr);
}

TEST_F(Screens, TheRewardNotifierDriftsFadesAndHidesAfterFourSeconds) {
    n.Boot();
    auto* notifier = game::RewardNotifier::Instance();
    const std::string base(support::kNotifBase);
    EXPECT_FALSE(n.Visible(base));
    auto* rt = n.Find(base)->GetComponent<engine::RectTransform>();
    auto* group = n.Find(base)->GetComponent<engine::CanvasGroup>();
    const glm::vec2 start = rt->anchoredPosition;
    // The panel drifts towards (0, 0), so starting there would make the checks on its movement
    // meaningless.
    ASSERT_NE(start, glm::vec2(0, 0));

    notifier->SetRewardBase(2, 0.03f, 0.0f, 1);
    EXPECT_TRUE(n.Visible(base));
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(notifier->creditBonus, 2);
    ASSERT_TRUE(notifier->heartParticle2 && notifier->angryParticle2);
    EXPECT_TRUE(notifier->heartParticle2->IsPlaying()) << "particle id 1 plays the hearts";
    EXPECT_FALSE(notifier->angryParticle2->IsPlaying());
    // Half-way through, both the alpha and the distance from (0, 0) must lie strictly between
    // their start and end values.
    n.RunSeconds(2);
    EXPECT_TRUE(n.Visible(base));
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_GT(glm::length(rt->anchoredPosition), 0.0f);
    EXPECT_LT(glm::length(rt->anchoredPosition), glm::length(start));
    // 4.05 s in all, just past the end. The hidden panel is left at (0, 0), so the next report has
    // to put it back at its own place first.
    n.RunSeconds(2.05);
    EXPECT_FALSE(n.Visible(base));
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, 0));

    // A second report starts again from the panel's own place, fully shown.
    notifier->SetRewardBase(3, -0.2f, 0.2f, 0);
    EXPECT_TRUE(n.Visible(base));
    EXPECT_EQ(rt->anchoredPosition, start);
    EXPECT_EQ(group->alpha, 1.0f);
    // The bonuses add up over the day, 2 + 3 = 5, although each report starts the panel afresh;
    // OnDayCountUp then clears the sum.
    EXPECT_EQ(notifier->creditBonus, 5);
    notifier->OnDayCountUp();
    EXPECT_EQ(notifier->GetDayCredit(), 0);
}

TEST_F(Screens, AReportArrivingMidFadeIsShownForItsOwnFourSeconds) {
    n.Boot();
    auto* notifier = game::RewardNotifier::Instance();
    const std::string base(support::kNotifBase);
    auto* group = n.Find(base)->GetComponent<engine::CanvasGroup>();
    notifier->SetRewardBase(0, 0.03f, 0.0f, 1);
    // Three of the first report's four seconds, so its fade is well under way when the second one
    // arrives.
    n.RunSeconds(3);
    notifier->SetRewardBase(0, 0.2f, 0.0f, 1);
    EXPECT_EQ(n.Label(base + "/FriendText"), "+20 %");
    // 4.5 s after the first report but only 1.5 s after the second, so a panel that is still up is
    // running on the second one's time.
    n.RunSeconds(1.5);  // the first report's fade would have ended by now
    EXPECT_TRUE(n.Visible(base));
    EXPECT_GT(group->alpha, 0.5f);
    // 1.5 + 2.6 = 4.1 s after the second report, just past its own four seconds.
    n.RunSeconds(2.6);
    EXPECT_FALSE(n.Visible(base));
}

} // namespace
