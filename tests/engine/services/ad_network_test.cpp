// The local ad network: notifications come at the next pump, never inside the call; a shown
// placement finishes at once without a player and on the player's word with one; the overlay
// player plays 3 s, can be skipped, and a player lost mid-video reports a failure.
#include "engine/runtime_fixture.h"

#include "engine/services/ad_network.h"
#include "engine/services/ad_video_overlay.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

using namespace engine;

namespace {

// Runs the static AdNetwork against a recording listener and checks which notifications arrive and
// in what order. Initialize and Show leave their reports waiting until Pump, which the fixture
// hooks into the frame loop, so a test runs at least one frame before it reads rec.notes. With
// playback on and an AdVideoOverlay in the scene, Show puts the overlay up, and the video ends
// when the overlay runs out, is skipped or is destroyed. The network's state is shared by the
// whole process, so it is reset both before and after each test.
class Recorder final : public AdListener {
public:
    void OnAdReady(const std::string& p) override { notes.push_back("ready " + p); }
    void OnAdError(const std::string& m) override { notes.push_back("error " + m); }
    void OnAdStarted(const std::string& p) override { notes.push_back("started " + p); }
    void OnAdFinished(const std::string& p, ShowResult r) override {
        // Any result other than Finished or Skipped is written as failed.
        const char* what = r == ShowResult::Finished ? "finished " : r == ShowResult::Skipped ? "skipped " : "failed ";
        notes.push_back(what + p);
    }
    std::vector<std::string> notes;
};

class AdNetworkTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        AdNetwork::Reset();
        AdNetwork::SetVideoPlayback(false);
        AdNetwork::AddListener(&rec);
        loop.systems.push_back([] { AdNetwork::Pump(); });
    }
    void TearDown() override {
        // The scene goes first because destroying an overlay changes the network's state: a lost
        // player ends its video. The Reset that follows wipes whatever that leaves behind.
        scene.Clear();
        AdNetwork::Reset();
        AdNetwork::SetVideoPlayback(false);
        RuntimeTest::TearDown();
    }
    // An overlay like the content builds: a content root with a skip button.
    AdVideoOverlay* MakeOverlay() {
        GameObject* root = scene.CreateObject("VideoOverlay");
        GameObject* base = scene.CreateObject("Base", &root->transform());
        GameObject* skip = scene.CreateObject("Skip", &base->transform());
        // Lives until the return, so the overlay's fields are all set before the build scope
        // closes.
        Scene::BuildScope build(scene);
        auto* overlay = root->AddComponent<AdVideoOverlay>();
        // The overlay component sits on the root and shows or hides only this child, so hiding the
        // content does not deactivate the component itself.
        overlay->contentRoot = base;
        overlay->skipButton = skip->AddComponent<Button>();
        overlay->countdown = base->AddComponent<Text>();
        return overlay;
    }
    Recorder rec;
};

TEST_F(AdNetworkTest, InitialisesAtTheNextPumpAndReportsTheRewardedPlacementReady) {
    AdNetwork::Initialize("game-7", true);
    // The game id and test mode are readable straight after the call; only the initialised state
    // waits for the pump.
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_TRUE(AdNetwork::TestMode());
    EXPECT_EQ(AdNetwork::GameId(), "game-7");
    Frames(1);
    EXPECT_TRUE(AdNetwork::IsInitialized());
    EXPECT_EQ(rec.notes, std::vector<std::string>{"ready rewardedVideo"});
}

TEST_F(AdNetworkTest, WithoutAPlayerAShownVideoFinishesAtOnceButReportsAtTheNextPump) {
    AdNetwork::Show("rewardedVideo");
    EXPECT_TRUE(rec.notes.empty()) << "never inside the call";
    EXPECT_FALSE(AdNetwork::VideoPlaying());
    Frames(1);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(rec.notes, (std::vector<std::string>{"started rewardedVideo", "finished rewardedVideo"}));
    EXPECT_EQ(AdNetwork::ShownPlacements(), std::vector<std::string>{"rewardedVideo"});
}

TEST_F(AdNetworkTest, AListenerRemovedHearsNothingMore) {
    AdNetwork::Show("rewardedVideo");
    // The reports of the Show above are still waiting here, so this also proves that removal
    // affects notifications already on their way.
    AdNetwork::RemoveListener(&rec);
    Frames(1);
    EXPECT_TRUE(rec.notes.empty());
}

TEST_F(AdNetworkTest, TheBannerWaitsForInitialisation) {
    AdNetwork::ShowBanner("bannerPlacement");
    EXPECT_FALSE(AdNetwork::BannerShown());
    AdNetwork::Initialize("", false);
    Frames(1);
    AdNetwork::SetBannerPosition(BannerPosition::BottomCenter);
    AdNetwork::ShowBanner("bannerPlacement");
    EXPECT_EQ(AdNetwork::BannerPlacement(), "bannerPlacement");
}

// The overlay plays three seconds on the game clock or until skipped; headless (no playback)
// it is never shown.
struct OverlayCase {
    const char* name;
    bool playback;
    bool skipAtOneSecond;
    // Tests with > 0 whether the overlay should appear, and gives the running time when the video
    // is watched to its end. For the skipped case only the sign matters, as the tap comes after a
    // fixed 60 frames.
    double shownFor;  // seconds the overlay stays up; 0: never shown
    const char* report;
};

class Overlay : public AdNetworkTest, public testing::WithParamInterface<OverlayCase> {};

TEST_P(Overlay, PlaysForItsTimeOrUntilSkipped) {
    const OverlayCase& c = GetParam();
    AdVideoOverlay* overlay = MakeOverlay();
    AdNetwork::SetVideoPlayback(c.playback);
    Frames(1);
    AdNetwork::Show("rewardedVideo");
    // The overlay is up as soon as Show returns, though the listener has heard nothing yet.
    EXPECT_EQ(overlay->contentRoot->ActiveSelf(), c.shownFor > 0);
    EXPECT_EQ(AdNetwork::VideoPlaying(), c.shownFor > 0);
    if (c.skipAtOneSecond) {
        Frames(60);
        overlay->skipButton->SimulateTap();
    } else if (c.shownFor > 0) {
        // For 3 s this runs 178 frames, about 2.97 s, so the overlay must still be up; the 3
        // frames after the check bring it to 181, just past the end at 180.
        Frames(int(c.shownFor * 60) - 2);
        EXPECT_TRUE(overlay->contentRoot->ActiveSelf()) << "still playing just before its end";
        Frames(3);
    }
    // Gives Pump a turn after the tap or the end of the video. In the headless case it is the only
    // frame after Show and delivers both reports.
    Frames(1);
    EXPECT_FALSE(overlay->contentRoot->ActiveSelf());
    EXPECT_FALSE(AdNetwork::VideoPlaying());
    EXPECT_EQ(rec.notes, (std::vector<std::string>{"started rewardedVideo", std::string(c.report) + " rewardedVideo"}));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, Overlay,
                         testing::Values(OverlayCase{"Headless", false, false, 0, "finished"},
                                         OverlayCase{"Watched", true, false, 3.0, "finished"},
                                         OverlayCase{"Skipped", true, true, 1.0, "skipped"}),
                         [](const testing::TestParamInfo<OverlayCase>& i) { return std::string(i.param.name); });

TEST_F(AdNetworkTest, APlayerDestroyedMidVideoReportsAFailureOnce) {
    AdVideoOverlay* overlay = MakeOverlay();
    AdNetwork::SetVideoPlayback(true);
    AdNetwork::Show("rewardedVideo");
    ASSERT_TRUE(AdNetwork::VideoPlaying());
    scene.DestroyImmediate(&overlay->gameObject());
    EXPECT_FALSE(AdNetwork::VideoPlaying());
    EXPECT_EQ(AdNetwork::VideoPlayer(), nullptr);
    // 240 frames are 4 s, longer than the 3 s video, so a second report from the destroyed
    // player's timing would show up in the notes.
    Frames(240);
    EXPECT_EQ(rec.notes, (std::vector<std::string>{"started rewardedVideo", "failed rewardedVideo"}));
    // The next video has no player: it finishes at once.
    rec.notes.clear();
    AdNetwork::Show("rewardedVideo");
    Frames(1);
    EXPECT_EQ(rec.notes, (std::vector<std::string>{"started rewardedVideo", "finished rewardedVideo"}));
}

} // namespace
