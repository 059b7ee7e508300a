// Rewarded videos routed by call source, the upgrade prices and their affordability check, the
// upgrade pop-up's purchases and the reputation screen's "FakeNews", through the real nursery.
#include "support/daycare_process.h"
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/services/ad_network.h"
#include "engine/storage/player_prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/economy/reputation_upgrade_screen.h"
#include "game/economy/reward_notifier.h"
#include "game/economy/upgrade_cost.h"
#include "game/economy/upgrade_pop_up.h"
#include "game/economy/welcome_back_screen.h"
#include "game/persistence/local_data_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/button_tint.h"
#include "game/world/audio_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Credit;
using game::GamePlayManager;
using game::UpgradeCost;

// Most saved values carry the application's identifier as a prefix. The first-run flag seeded
// below is stored under its bare name.
std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

// Writes the save of a returning player. The balance is stored as decimal text and the levels as
// integers. The quest level lives under "upgrade3", although the price and purchase functions for
// it are numbered 2.
void SeedStore(engine::SettingsStore& s, const std::string& credit, int idle = 1, int quest = 1) {
    s.SetString(K("appVersion"), engine::Application::Version());
    s.SetInt("isFirstTime", 0);
    s.SetString(K("PlayerCredit"), credit);
    s.SetInt(K("upgrade1"), idle);
    s.SetInt(K("upgrade3"), quest);
}

class Economy : public testing::Test {
protected:
    // The save has to be in the store before the nursery boots, because levels and balance are
    // read from it on the way up. A test that needs further keys writes them to n.store() before
    // it calls this.
    void Boot(const std::string& credit = "5000", int idle = 1, int quest = 1) {
        SeedStore(n.store(), credit, idle, quest);
        n.Boot();
        n.WaitForFade();
    }
    // Looked up afresh at each call, so it is only of use once the nursery is up, and it stays
    // right if the scene is built again.
    GamePlayManager* gpm() const { return GamePlayManager::Instance(); }
    UpgradeCost* cost() const { return gpm()->thisUpgrades; }
    std::string Row(const char* track, const char* part) const {
        return std::string(support::kUpgradePanel) + "/" + track + "/" + part;
    }
    support::Nursery n;
};

// ---- rewarded videos ----------------------------------------------------------------------

struct Route {
    const char* source;
    Credit credits;      // balance after the request (5000 before; a pending day of 140, an offer of 10)
    float friendStat;    // after the request (0.5 before)
};

// Makes GoogleTest print the source's name in a failure message where it would otherwise dump the
// bytes of the struct.
void PrintTo(const Route& r, std::ostream* os) { *os << r.source; }

class Routing : public Economy, public testing::WithParamInterface<Route> {};

TEST_P(Routing, TheRewardGoesWhereTheCallSourceSaysAndTheRequestClears) {
    Boot();
    // Both possible payouts are set up for every row, with different amounts, so a reward sent to
    // the wrong place shows in the balance.
    gpm()->m_levelUpCredit = 140;
    game::WelcomeBackScreen::Instance()->UpdateCreditText(10, "", "");
    game::AdsManager* ads = game::AdsManager::Instance();
    // Cleared so that the counts below cover this request alone and nothing logged while booting.
    n.log.Clear();
    ads->ShowRewardVideo(GetParam().source);
    EXPECT_EQ(gpm()->m_playerCredit, GetParam().credits) << "completed inside the request";
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrFriendZone(), GetParam().friendStat);
    // The pending source is emptied once the reward is paid. That is what keeps the later report
    // from the network from paying a second time.
    EXPECT_EQ(ads->currPlacementId, "");
    EXPECT_EQ(n.log.Count(std::string("Ad video completed for placement : ") + GetParam().source), 1);
    // The network gets the same placement for every source. The source stays inside the game and
    // decides only about the reward.
    EXPECT_EQ(engine::AdNetwork::ShownPlacements(), std::vector<std::string>{"rewardedVideo"});

    // The network's own report comes a frame later, finds no request and pays nothing more.
    n.RunFrames(2);
    EXPECT_EQ(n.log.Count("Ad video completed for placement : "), 1);
    EXPECT_EQ(gpm()->m_playerCredit, GetParam().credits);
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrFriendZone(), GetParam().friendStat);
}

// "LevelUp" pays three times the pending day, 5000 + 420 = 5420, and "welcome" three times the
// offer, 5000 + 30 = 5030. "FakeNews" pays no credits and lowers the friend value by 0.2 to 0.3. A
// source the game doesn't know completes as well but changes nothing.
INSTANTIATE_TEST_SUITE_P(Table, Routing,
                         testing::Values(Route{"LevelUp", 5000 + 3 * 140, 0.5f}, Route{"welcome", 5000 + 3 * 10, 0.5f},
                                         Route{"FakeNews", 5000, 0.3f}, Route{"Other", 5000, 0.5f}),
                         [](const testing::TestParamInfo<Route>& i) { return std::string(i.param.source); });

TEST_F(Economy, TheNetworkIsInitialisedWhenFirstStartedInTestModeExactlyInDebug) {
    for (const bool debug : {false, true}) {
        // Each round needs a network that has not been initialised yet, or the second would find
        // the mode chosen by the first.
        n.ResetProcess();
        engine::AdNetwork::Reset();
        // Built but not booted: the debug flag has to be in place before the first frame, in which
        // the network is started.
        n.Build();
        game::GlobalClass::isDebug = debug;  // set by the scene's data, before the first start step
        n.RunFrames(2);
        EXPECT_TRUE(engine::AdNetwork::IsInitialized());
        EXPECT_EQ(engine::AdNetwork::TestMode(), debug);
        EXPECT_EQ(engine::AdNetwork::GameId(), "example-ad-game-id");
    }
}

TEST_F(Economy, TheBannerRoutineWaitsForTheNetworkThenShowsAtTheBottomCentre) {
    n.Build();
    game::AdsManager* ads = game::AdsManager::Instance();
    // The routine begins while the network is still down, so it has to wait and look again. The
    // 1.1 s below gives it time to notice that the network has come up.
    ads->StartRoutine(ads->ShowBannerWhenInitialized());  // before the network was even asked
    EXPECT_FALSE(engine::AdNetwork::BannerShown());
    n.RunSeconds(1.1);
    EXPECT_EQ(engine::AdNetwork::BannerPlacement(), "bannerPlacement");
    EXPECT_EQ(engine::AdNetwork::GetBannerPosition(), engine::BannerPosition::BottomCenter);
}

TEST_F(Economy, InTheWindowTheVideoCoversTheGameForThreeSecondsAfterThePayout) {
    // This switch belongs to the whole process, not to the nursery, so it is put back at the end.
    // Tests that expect the reward inside the request without an overlay depend on it being off.
    engine::AdNetwork::SetVideoPlayback(true);
    Boot();
    gpm()->m_levelUpCredit = 100;
    game::AdsManager::Instance()->ShowRewardVideo("LevelUp");
    // Three times the pending 100 on top of 5000.
    EXPECT_EQ(gpm()->m_playerCredit, 5300) << "paid before the video ends";
    EXPECT_TRUE(n.Visible(std::string(support::kVideoOverlay) + "/Base"));
    n.RunSeconds(2.9);
    EXPECT_TRUE(n.Visible(std::string(support::kVideoOverlay) + "/Base"));
    // 2.9 s and 0.2 s make 3.1 s, so the two checks enclose the end of the video at 3 s.
    n.RunSeconds(0.2);
    EXPECT_FALSE(n.Visible(std::string(support::kVideoOverlay) + "/Base"));
    // The end of the video reports completion once more, and the balance has to stay as it was.
    EXPECT_EQ(gpm()->m_playerCredit, 5300);
    engine::AdNetwork::SetVideoPlayback(false);
}

// The music goes silent for a request and comes back as the sound switch says: at once
// headless, at the video's end in the window.
struct Music {
    const char* name;
    int sound;       // the sound switch
    bool window;     // the overlay plays
    float during;    // music volume right after the request
    float after;     // once the video is over
};

// Four cases from two switches. Only with the overlay playing can the silence be seen from
// outside, because without it muting and restoring both happen before the request returns.
class MusicForAd : public Economy, public testing::WithParamInterface<Music> {};

TEST_P(MusicForAd, IsMutedForTheVideoAndRestoredAfter) {
    const Music& c = GetParam();
    engine::AdNetwork::SetVideoPlayback(c.window);
    // Written before booting, so that the music starts with the volume this switch asks for.
    n.store().SetInt(K("SoundVol"), c.sound);
    Boot();
    engine::AudioSource* music = game::AudioManager::Instance()->BgSource;
    ASSERT_TRUE(music);
    // A source without a reward, so that nothing but the music changes.
    game::AdsManager::Instance()->ShowRewardVideo("Other");
    EXPECT_FLOAT_EQ(music->volume(), c.during);
    // Longer than the 3 s of the video, so the restoring has happened in the window cases too.
    n.RunSeconds(3.5);
    EXPECT_FLOAT_EQ(music->volume(), c.after);
    engine::AdNetwork::SetVideoPlayback(false);
}

INSTANTIATE_TEST_SUITE_P(Table, MusicForAd,
                         testing::Values(Music{"HeadlessSoundOn", 1, false, 0.4f, 0.4f}, Music{"HeadlessSoundOff", 0, false, 0.0f, 0.0f},
                                         Music{"WindowSoundOn", 1, true, 0.0f, 0.4f}, Music{"WindowSoundOff", 0, true, 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<Music>& i) { return std::string(i.param.name); });

TEST_F(Economy, SkippingTheVideoIsLoggedAndTakesNothingBack) {
    engine::AdNetwork::SetVideoPlayback(true);
    Boot();
    game::AdsManager::Instance()->ShowRewardVideo("FakeNews");
    n.RunSeconds(0.5);
    // Half a second in, the video is still running. The reward was paid at the request, so leaving
    // early can't forfeit it.
    ASSERT_TRUE(n.Tap(std::string(support::kVideoOverlay) + "/Base/Skip"));
    n.RunFrames(1);
    EXPECT_FALSE(n.Visible(std::string(support::kVideoOverlay) + "/Base"));
    EXPECT_EQ(n.log.Count("Video Skipped by user"), 1);
    // The love value has gone up by 0.2 from 0.15 and stays there after the skip.
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrLove(), 0.35f);
    engine::AdNetwork::SetVideoPlayback(false);
}

// ---- prices and the affordability check ----------------------------------------------------

TEST(UpgradePrices, AreTheLevelTimesThreeThousandIn32Bits) {
    EXPECT_EQ(UpgradeCost::GetUpgrade1Value(1), 3000);
    EXPECT_EQ(UpgradeCost::GetUpgrade1Value(2), 6000);
    EXPECT_EQ(UpgradeCost::GetUpgrade2Value(11), 33000);
    // The highest level whose price still fits: 2147481000 is 2647 below the largest 32-bit value.
    EXPECT_EQ(UpgradeCost::GetUpgrade1Value(715827), 2147481000);
    // The true product is 2147484000. Taking off 4294967296, which is 2 to the power of 32, gives
    // the negative price expected here.
    EXPECT_EQ(UpgradeCost::GetUpgrade1Value(715828), -2147483296) << "the product wraps as a 32-bit int";
}

// The check value is 1 for affordable, 0 for not yet and -1 for finished. Gaining credits can lift
// it from 0 to 1, but only a forced check, such as the one made on spending, brings it back to 0.
TEST_F(Economy, TheCheckFollowsCreditsStaysAffordableUntilASpendingAndEndsAtTheMaximum) {
    Boot("2999");
    EXPECT_EQ(cost()->m_nextUpgrade1Cost, 3000);
    EXPECT_EQ(cost()->nextUpgrade2Cost, "3000");
    EXPECT_EQ(cost()->lastUpgrade1CheckVal, 0);
    // 2999 + 1 = 3000, exactly the price, and that counts as affordable.
    gpm()->SetCredit(1, false);
    EXPECT_EQ(cost()->lastUpgrade1CheckVal, 1);
    // Leaves 2998. A negative amount is a spending, so the check is forced and may fall back to 0.
    gpm()->SetCredit(-2, false);  // forced
    EXPECT_EQ(cost()->lastUpgrade1CheckVal, 0);
    gpm()->SetCredit(5, false);
    EXPECT_EQ(cost()->lastUpgrade1CheckVal, 1);
    EXPECT_EQ(cost()->OnCheckForUpdateUpgrade1(false), 1) << "an unforced check keeps 1";

    // A track at its maximum: price 0, and -1 for good.
    gpm()->currIdleUpgrade = cost()->maxUpgrade1;
    cost()->SetAllNextData();
    // The level was set directly, so the price follows only because SetAllNextData recalculated
    // it. 0 here means that there is nothing left to buy, not that the next level is free.
    EXPECT_EQ(cost()->m_nextUpgrade1Cost, 0);
    EXPECT_EQ(cost()->OnCheckForUpdateUpgrade1(true), -1);
    // Putting the level back gives the track a price again, but -1 is final even for a forced
    // check.
    gpm()->currIdleUpgrade = 1;
    cost()->SetAllNextData();
    EXPECT_EQ(cost()->OnCheckForUpdateUpgrade1(true), -1) << "never evaluated again";
}

// A saved level outside 1..maximum (idle 10, quest 12 from assets/) is clamped with a warning.
struct SavedLevels {
    int idle, quest;
    int wantIdle, wantQuest;
    int warnings;
};

class BadLevels : public Economy, public testing::WithParamInterface<SavedLevels> {};

// Both levels are clamped separately, each with its own warning, so a row can expect none, one or
// two.
TEST_P(BadLevels, AreClampedWithAWarning) {
    const SavedLevels& c = GetParam();
    Boot("5000", c.idle, c.quest);
    EXPECT_EQ(gpm()->currIdleUpgrade, c.wantIdle);
    EXPECT_EQ(gpm()->currQuestUpgrade, c.wantQuest);
    // At the maximum of 10 the price is 0, and below it the clamped level counts, not the saved
    // one: a saved -7 becomes 1 and costs 3000.
    EXPECT_EQ(cost()->m_nextUpgrade1Cost, c.wantIdle < 10 ? 3000 * c.wantIdle : 0);
    // Only warnings that begin with the given text are counted. rfind with start position 0 can
    // match nowhere but at the front of the line.
    int warnings = 0;
    for (const auto& line : n.log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.rfind("upgrades: saved", 0) == 0) ++warnings;
    EXPECT_EQ(warnings, c.warnings);
}

// The limits themselves pass without a warning. For {-7, 13} the idle level goes up to 1 and the
// quest level down to 12, which makes two, and the largest int is cut to 10 like any other value
// that is too high.
INSTANTIATE_TEST_SUITE_P(Table, BadLevels,
                         testing::Values(SavedLevels{1, 1, 1, 1, 0}, SavedLevels{10, 12, 10, 12, 0},
                                         SavedLevels{0, 1, 1, 1, 1}, SavedLevels{-7, 13, 1, 12, 2},
                                         SavedLevels{11, 0, 10, 1, 2}, SavedLevels{2147483647, 5, 10, 5, 1}));

// ---- the upgrade pop-up ---------------------------------------------------------------------

TEST_F(Economy, ThePopUpShowsEachTrackAndItsBuyButtonFollowsTheCheck) {
    Boot("4000", 3, 4);
    game::UpgradePopUp::Instance()->InitScreen();
    EXPECT_EQ(n.Label(Row("Idle", "Level")), "Level 3");
    EXPECT_EQ(n.Label(Row("Idle", "Price")), "9K");
    // The row shows the effect now and after the purchase. The quest row gives two hours per
    // level, so level 4 reads 8 h and the next one 10 h.
    EXPECT_EQ(n.Label(Row("Idle", "Gives")), "x3 \u2192 x4 while away");
    EXPECT_EQ(n.Label(Row("Quest", "Gives")), "8 h \u2192 10 h away");
    EXPECT_EQ(n.Label(Row("Quest", "Price")), "12K");
    EXPECT_FALSE(n.ButtonOf(Row("Idle", "Buy"))->interactable) << "9000 > 4000";
    EXPECT_EQ(game::ButtonTint::TintOf(*n.ButtonOf(Row("Idle", "Buy"))), game::GlobalClass::disableColor);
    EXPECT_EQ(n.Label(Row("Idle", "Buy/Text")), "Buy");

    // A tap on the faded button buys nothing and says why.
    n.RunSeconds(0.2);
    // The text under the rows is empty until a refused tap fills it.
    const std::string note = std::string(support::kUpgradePanel) + "/Note";
    EXPECT_EQ(n.Label(note), "");
    EXPECT_FALSE(n.Tap(Row("Idle", "Buy"))) << "a faded button takes no tap itself";
    // Tap declines a disabled button, so the press is sent as raw pointer input to the middle of
    // the button, converted from canvas to screen coordinates.
    const engine::Rect r = n.Find(Row("Idle", "Buy"))->GetComponent<engine::RectTransform>()->CanvasRect();
    const glm::vec2 at = engine::Canvas::CanvasToScreen(r.Center());
    engine::Input::InjectPointerDown(at);
    // Down and up each get a frame of their own, so that the game sees a press and then a release.
    n.RunFrames(1);
    engine::Input::InjectPointerUp(at);
    n.RunFrames(1);
    EXPECT_EQ(n.Label(note), "Not enough: costs 9K, you have 4K");
    EXPECT_EQ(gpm()->currIdleUpgrade, 3);

    // Credits arriving under the open pop-up enable the button.
    gpm()->SetCredit(5000, false);
    n.RunSeconds(0.2);
    // 4000 + 5000 is exactly the price of 9000, and the open pop-up has picked it up without being
    // opened again.
    EXPECT_TRUE(n.ButtonOf(Row("Idle", "Buy"))->interactable);
    EXPECT_EQ(game::ButtonTint::TintOf(*n.ButtonOf(Row("Idle", "Buy"))), game::GlobalClass::enableColor);

    ASSERT_TRUE(n.Tap(std::string(support::kUpgradePanel) + "/CloseUpgradePopUp"));
    EXPECT_FALSE(n.Visible(std::string(support::kUpgradePanel)));
}

TEST_F(Economy, AtTheMaximumTheRowReadsMaxAndCannotBuy) {
    // Plenty of credits, so that only the maximum can be the reason for refusing.
    Boot("900000", 10, 12);
    game::UpgradePopUp::Instance()->InitScreen();
    n.RunSeconds(0.2);
    for (const char* track : {"Idle", "Quest"}) {
        EXPECT_EQ(n.Label(Row(track, "Buy/Text")), "MAX") << track;
        EXPECT_FALSE(n.ButtonOf(Row(track, "Buy"))->interactable) << track;
    }
    EXPECT_EQ(n.Label(Row("Idle", "Gives")), "x10 while away");
    EXPECT_EQ(n.Label(Row("Quest", "Gives")), "24 h away");
    n.SimulateTap(Row("Idle", "Buy"));  // even a press that got through buys nothing
    // The purchase function refuses by itself with an empty result and doesn't rely on the button
    // being disabled.
    EXPECT_FALSE(cost()->BuyUpgrade1().has_value());
    EXPECT_EQ(gpm()->m_playerCredit, 900000);
    EXPECT_EQ(gpm()->currIdleUpgrade, 10);
}

// A single purchase attempt on the idle track, with the quest level left at 1. The balances are
// text so that they can be compared directly with the saved value.
struct Purchase {
    const char* name;
    const char* credit;
    int idle;
    int taps;          // taps on the idle "Buy" within one frame
    bool bought;
    const char* after; // balance after
    int idleAfter;
};

void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

class Buying : public Economy, public testing::WithParamInterface<Purchase> {};

TEST_P(Buying, RaisesTheLevelSpendsThePriceAndSavesBoth) {
    const Purchase& c = GetParam();
    Boot(c.credit, c.idle);
    game::UpgradePopUp::Instance()->InitScreen();
    n.RunSeconds(0.2);
    // Cleared so that the "idle level" line looked for below can only come from the taps.
    n.log.Clear();
    // With no frame between the taps, the second one has to be judged by the new level and balance
    // at once. If the price were refreshed only in the next frame, two taps with 7000 would buy
    // two levels at 3000 each.
    for (int i = 0; i < c.taps; ++i) n.SimulateTap(Row("Idle", "Buy"));  // no frame in between
    EXPECT_EQ(engine::ToDecimal(gpm()->m_playerCredit), c.after);
    EXPECT_EQ(gpm()->currIdleUpgrade, c.idleAfter);
    // Read from the store straight after the taps, so the purchase itself has to save and can't
    // leave it to a later moment.
    EXPECT_EQ(n.store().GetInt(K("upgrade1")), c.idleAfter);
    EXPECT_EQ(n.store().GetString(K("PlayerCredit")), c.after);
    EXPECT_EQ(n.log.AnyContaining("upgrades: idle level"), c.bought);
    EXPECT_EQ(n.Label(Row("Idle", "Level")), "Level " + std::to_string(c.idleAfter));
    // Level 10 is left out because there is no next price to follow.
    if (c.bought && c.idleAfter < 10) {
        EXPECT_EQ(cost()->m_nextUpgrade1Cost, 3000 * c.idleAfter) << "the next price follows";
    }
}

// 7000 pays for the first level, and the 4000 left don't cover the 6000 for the second. 9000
// covers both, 3000 + 6000, down to 0. The step from 9 to 10 costs 9 x 3000 = 27000.
INSTANTIATE_TEST_SUITE_P(
    Table, Buying,
    testing::Values(Purchase{"ExactlyEnough", "3000", 1, 1, true, "0", 2}, Purchase{"OneShort", "2999", 1, 1, false, "2999", 1},
                    Purchase{"TwoTapsOneFrame", "7000", 1, 2, true, "4000", 2},
                    Purchase{"TwoTapsEnoughForBoth", "9000", 1, 2, true, "0", 3},
                    Purchase{"ToTheMaximum", "27000", 9, 1, true, "0", 10}),
    [](const testing::TestParamInfo<Purchase>& i) { return std::string(i.param.name); });

// The level and the spent balance reach the disk together: another connection to the store's
// file sees both once the purchase returns.
TEST_F(Economy, APurchaseIsDurableAsOneWhole) {
    // The store needs a real path here so that it can be opened twice. The fixture's Boot is not
    // used because it would seed the nursery's own store.
    support::TempDir dir;
    auto file = engine::SettingsStore::Open(dir.File("save.db"));
    SeedStore(*file, "5000");
    file->Flush();
    // PlayerPrefs keeps a plain pointer to the store, so this has to come before booting, and file
    // has to stay alive until another store is put in its place.
    engine::PlayerPrefs::Use(file.get());
    n.Boot();
    ASSERT_TRUE(cost()->BuyUpgrade2().has_value());
    // A second connection sees what has been written out, not what the first still holds in
    // memory. The purchase took 3000 of the 5000 and raised the quest level from 1 to 2.
    auto other = engine::SettingsStore::Open(dir.File("save.db"));
    EXPECT_EQ(other->GetInt(K("upgrade3")), 2);
    EXPECT_EQ(other->GetString(K("PlayerCredit")), "2000");
    other.reset();
    // The scene goes first, while PlayerPrefs still points to this store, so anything saved on the
    // way down doesn't end up in the nursery's store. After that the nursery's store is put back,
    // before file is destroyed at the end of the test.
    n.scene.Clear();
    engine::PlayerPrefs::Use(n.store_.get());
}

// ---- the reputation screen -----------------------------------------------------------------

TEST_F(Economy, FakeNewsShiftsTheStatsWithinZeroToOneShowsTheNotifierAndCloses) {
    // Friend and love start close to the ends, so that a shift of 0.2 would carry them to -0.1 and
    // 1.1. Style starts in the middle and shows the full shift to 0.7.
    n.store().SetFloat(K("currFriendPercent"), 0.1f);
    n.store().SetFloat(K("currLovePercent"), 0.9f);
    n.store().SetFloat(K("currStylePercent"), 0.5f);
    Boot();
    auto* rep = game::ReputationUpgradeScreen::Instance();
    rep->InitScreen();
    EXPECT_TRUE(rep->incUpgrade5->interactable) << "a video is always ready";
    EXPECT_EQ(game::ButtonTint::TintOf(*rep->incUpgrade5), game::GlobalClass::enableColor);
    // Read before the tap, because showing the notifier lowers it by one and only the difference
    // is checked.
    const int bonus = game::RewardNotifier::Instance()->creditBonus;
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(std::string(support::kReputationPanel) + "/FakeNews"));
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrFriendZone(), 0.0f);
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrLove(), 1.0f);
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrStyle(), 0.7f);
    EXPECT_FLOAT_EQ(n.store().GetFloat(K("currFriendPercent")), 0.0f);
    EXPECT_FLOAT_EQ(n.store().GetFloat(K("currLovePercent")), 1.0f);
    // The label gives the nominal shift. The value itself could fall by only 0.1 before it reached
    // 0.
    EXPECT_EQ(n.Label(std::string(support::kNotifBase) + "/FriendText"), "-20 %") << "friend went down, as the pop-up promised";
    EXPECT_EQ(n.Label(std::string(support::kNotifBase) + "/LoveText"), "+20 %");
    EXPECT_EQ(game::RewardNotifier::Instance()->creditBonus, bonus - 1);
    EXPECT_FALSE(n.Visible(std::string(support::kReputationPanel)));
}

TEST_F(Economy, RefreshKeepsTheScreenOpenAndCloseShutsIt) {
    Boot();
    game::ReputationUpgradeScreen::Instance()->InitScreen();
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(std::string(support::kReputationPanel) + "/Refresh"));
    EXPECT_TRUE(n.Visible(std::string(support::kReputationPanel)));
    ASSERT_TRUE(n.Tap(std::string(support::kReputationPanel) + "/Close"));
    EXPECT_FALSE(n.Visible(std::string(support::kReputationPanel)));
    // Neither button starts a video, so the friend value is still the one from the start.
    EXPECT_FLOAT_EQ(game::LocalDataManager::CurrFriendZone(), 0.5f);
}

} // namespace

namespace {

// The day screen's "Upgrades" opens the pop-up over the day and hides the bottom bar; its
// "Close" shuts it and brings the bar back. Its badge shows while an upgrade is affordable.
TEST(UpgradeFromTheDay, TheBottomBarOpensThePopUpAndItsCloseBringsTheBarBack) {
    // Not seeded here: the nursery's own store supplies the 5000 credits and the first levels.
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    n.RunSeconds(0.5);
    const std::string bar = std::string(support::kDayScreen) + "/BottomBar";
    EXPECT_TRUE(n.Visible(bar + "/UpgradeBtn/Badge")) << "5000 credits: both upgrades within reach";
    ASSERT_TRUE(n.Tap(bar + "/UpgradeBtn"));
    EXPECT_TRUE(n.Visible(support::kUpgradePanel));
    EXPECT_FALSE(n.Visible(bar + "/UpgradeBtn"));
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(std::string(support::kUpgradePanel) + "/Idle/Buy"));
    EXPECT_EQ(GamePlayManager::Instance()->currIdleUpgrade, 2);
    // The first idle level costs 3000, which leaves 2000 of the 5000.
    EXPECT_EQ(GamePlayManager::Instance()->m_playerCredit, 2000);
    ASSERT_TRUE(n.Tap(std::string(support::kUpgradePanel) + "/CloseUpgradePopUp"));
    EXPECT_FALSE(n.Visible(support::kUpgradePanel));
    EXPECT_TRUE(n.Visible(bar + "/UpgradeBtn"));
    // The next idle level costs 6000 and the quest level still 3000. The purchase forced a new
    // check, otherwise the badge would have stayed on.
    EXPECT_FALSE(n.Visible(bar + "/UpgradeBtn/Badge")) << "2000 left: nothing affordable";
    // The badge reacts within the call, with no frame run in between. 3000 covers the quest level
    // exactly, while the idle level stays out of reach.
    GamePlayManager::Instance()->SetCredit(1000, false);
    EXPECT_TRUE(n.Visible(bar + "/UpgradeBtn/Badge")) << "3000: the quest level again";
}

} // namespace
