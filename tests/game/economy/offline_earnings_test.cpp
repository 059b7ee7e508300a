// Offline earnings: the amount and its two lines, when the welcome-back screen offers them (at
// start-up after the data load, at every resume), how its three ways out pay, and that an
// absence is neither lost nor paid twice when the game is killed or quits around the screen.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "game/day/game_play_manager.h"
#include "game/economy/offline_earnings.h"
#include "game/persistence/save_keys.h"
#include "game/economy/welcome_back_screen.h"
#include "game/input/touch_script.h"
#include "game/services/ads_manager.h"
#include "game/ui/preloader_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using engine::Clock;
using engine::Credit;
using game::OfflineEarnings;
using namespace std::chrono_literals;

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

const Clock::TimePoint kNow = *Clock::ParseDateTime("2026-03-01T12:00:00Z");
std::string Ago(std::chrono::seconds s) { return Clock::LocalDateTimeText(kNow - s); }

// ---- the amount and its lines ----------------------------------------------------------------

struct QuoteCase {
    long long minutes;
    int idle, quest, day;
    long long paid;
    const char* amount;
    const char* away;
};

class Quotes : public testing::TestWithParam<QuoteCase> {};

// The cap is 120 minutes per quest level, and the amount is paid minutes x idle x (5 + day) / 2,
// rounded down. The row with idle 10, quest 12 and day 99 shows all the terms: 3000 minutes are
// cut to 1440, and 1440 x 10 x 104 / 2 is 748800. A negative absence counts as 0 minutes.
TEST_P(Quotes, PayTheMinutesUpToTheCapAtTheIdleLevelAndDay) {
    const QuoteCase& c = GetParam();
    const game::OfflineQuote q = OfflineEarnings::Quote(c.minutes, c.idle, c.quest, c.day);
    EXPECT_EQ(q.paidMinutes, c.paid);
    EXPECT_EQ(engine::ToDecimal(q.amount), c.amount);
    // The text gets the raw minutes and the cap separately, since it must tell an absence of
    // exactly the cap (2 h 00 min) from one beyond it (2 h+), which the paid minutes cannot: both
    // are 120.
    EXPECT_EQ(OfflineEarnings::AwayText(c.minutes, 120LL * c.quest), c.away);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Quotes,
    testing::Values(QuoteCase{125, 1, 2, 0, 125, "312", "2 h 05 min away"},    // 125 x 1 x 5 / 2, rounded down
                    QuoteCase{1800, 1, 1, 0, 120, "300", "2 h+ away"},         // 30 h at quest 1: the 2 h cap
                    QuoteCase{5, 1, 1, 0, 5, "12", "5 min away"},
                    QuoteCase{120, 3, 1, 10, 120, "2700", "2 h 00 min away"},  // exactly the cap
                    QuoteCase{3000, 10, 12, 99, 1440, "748800", "24 h+ away"},
                    QuoteCase{-30, 1, 1, 0, 0, "0", "0 min away"}));

TEST(OfflineBonus, NamesTheIdleMultiplier) { EXPECT_EQ(OfflineEarnings::BonusText(3), "x3 idle bonus"); }

// ---- when the screen opens ------------------------------------------------------------------

class Offline : public testing::Test {
protected:
    // Tests here move the clock forward, so each one starts by putting it back to kNow before
    // anything is seeded or booted.
    void SetUp() override { Clock::SetNow(kNow); }
    // A store that already ran this version, with its pause time (and payout key) as given.
    void Seed(const std::string& pause, int quest = 1, const std::string& payout = "", int idle = 1) {
        // An empty pause or payout leaves its key out of the store altogether, which is how a
        // missing time is set up; an unparsable one is passed as text. The version and isFirstTime
        // entries make the start a returning one, and 5000 credits are the base that later sums
        // build on.
        auto& s = n.store();
        s.SetString(K("appVersion"), engine::Application::Version());
        s.SetInt("isFirstTime", 0);
        s.SetString(K("PlayerCredit"), "5000");
        s.SetInt(K("upgrade1"), idle);
        s.SetInt(K("upgrade3"), quest);
        if (!pause.empty()) s.SetString(K("PauseTime"), pause);
        if (!payout.empty()) s.SetString(game::SaveKeys::Name("OfflinePayoutTime"), payout);
    }
    bool Shown() const { return n.Visible(std::string(support::kWelcomeBack) + "/Base"); }
    std::string Line(const char* path) const { return n.Label(std::string(support::kWelcomePanel) + "/" + path); }
    Credit Credits() const { return game::GamePlayManager::Instance()->m_playerCredit; }
    support::Nursery n;
};

struct StartCase {
    const char* name;
    std::string pause;
    int quest;
    std::string payout;  // empty: none saved
    bool shown;
    const char* away;
    const char* total;
    bool warns;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// Offline already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AtStartUp : public Offline, public testing::WithParamInterface<StartCase> {};

TEST_P(AtStartUp, TheScreenOffersTheAbsenceWhenItIsFiveMinutesOrMore) {
    const StartCase& c = GetParam();
    Seed(c.pause, c.quest, c.payout);
    n.Boot();
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(game::TouchScript::isPopupPresent, c.shown);
    if (c.shown) {
        EXPECT_EQ(Line("Away/Offline"), c.away);
        EXPECT_EQ(Line("Away/Bonus"), "x1 idle bonus");
        EXPECT_EQ(Line("Total"), c.total);
    }
    // An unreadable time has to be reported, and a readable or missing one must not be. What
    // follows differs by key: a bad pause time leaves nothing to offer, while a bad payout time is
    // passed over and the pause alone counts, 30 minutes for 75 credits.
    EXPECT_EQ(n.log.AnyContaining("offline: ") && n.log.AnyContaining("not a date and time"), c.warns);
    EXPECT_EQ(Credits(), 5000) << "nothing is paid before the player answers";
}

// Has to stay below kNow: namespace-scope objects in one file are initialised from top to bottom.
const std::string kFuture = Clock::LocalDateTimeText(kNow + 3h);

// Since the later time counts, a payout time in the future hides even a real pause of 2 h: the
// time away comes out negative, so there is no offer.
INSTANTIATE_TEST_SUITE_P(
    Table, AtStartUp,
    testing::Values(StartCase{"TwoHoursFiveAtQuest2", Ago(125min), 2, "", true, "2 h 05 min away", "312", false},
                    StartCase{"ThirtyHoursAtQuest1", Ago(30h), 1, "", true, "2 h+ away", "300", false},
                    StartCase{"FourMinutes", Ago(4min + 59s), 1, "", false, "", "", false},
                    StartCase{"FiveMinutes", Ago(5min), 1, "", true, "5 min away", "12", false},
                    StartCase{"NoPauseTime", "", 1, "", false, "", "", false},
                    StartCase{"PauseInTheFuture", kFuture, 1, "", false, "", "", false},
                    StartCase{"PauseUnparsable", "last tuesday", 1, "", false, "", "", true},
                    // The later of the two counts: a payout 10 min ago after a pause 2 h ago.
                    StartCase{"PaidSinceThePause", Ago(2h), 1, Ago(10min), true, "10 min away", "25", false},
                    StartCase{"PayoutInTheFuture", Ago(2h), 1, kFuture, false, "", "", false},
                    StartCase{"PayoutUnparsable", Ago(30min), 1, "garbage", true, "30 min away", "75", true}),
    [](const testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

struct Answer {
    const char* name;
    int multiplier;  // credits paid = multiplier x 312
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class Answers : public Offline, public testing::WithParamInterface<Answer> {};

TEST_P(Answers, CloseTakesOnceTheVideoThreeTimesTheBackKeyNothing) {
    Seed(Ago(125min), 2);
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(Shown());
    n.RunSeconds(0.2);
    const std::string name = GetParam().name;
    if (name == "Close") { ASSERT_TRUE(n.Tap(std::string(support::kWelcomePanel) + "/Close")); }
    if (name == "Video") { ASSERT_TRUE(n.Tap(std::string(support::kWelcomePanel) + "/WatchVideo")); }
    if (name == "Back") {
        engine::Input::InjectBackKey();
        n.RunFrames(1);
    }
    n.RunFrames(1);
    const Credit paid = Credit(312 * GetParam().multiplier);
    EXPECT_EQ(Credits(), 5000 + paid);
    // Read with no quit in between: the payout must already be saved when the screen closes, or a
    // kill at this point would lose it.
    EXPECT_EQ(n.store().GetString(K("PlayerCredit")), engine::ToDecimal(5000 + paid));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    // Holds for the back key too: declining pays nothing but still uses the absence up, so the
    // same minutes are not offered again.
    EXPECT_EQ(n.store().GetString(game::SaveKeys::Name("OfflinePayoutTime")), Clock::LocalDateTimeText(kNow)) << "settled";

    // Nothing more to take: a second press, or a later start, pays nothing again.
    game::WelcomeBackScreen::Instance()->ExitScreen(false);
    EXPECT_EQ(Credits(), 5000 + paid);
    n.Restart();
    // Counted from the seeded pause this would be 126 minutes and a fresh offer; counted from the
    // payout time it is 1 minute, under the limit of five.
    Clock::SetNow(kNow + 1min);
    n.Boot();
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Table, Answers, testing::Values(Answer{"Close", 1}, Answer{"Video", 3}, Answer{"Back", 0}),
                         [](const testing::TestParamInfo<Answer>& i) { return std::string(i.param.name); });

// No frame runs between the three taps, so hiding the screen on a later frame would not be enough:
// the first request must settle the absence at once. Close comes first and pays 312; letting the
// video through as well would add 936.
TEST_F(Offline, TwoPayoutRequestsInOneFramePayOnce) {
    Seed(Ago(125min), 2);
    n.Boot();
    n.RunSeconds(0.2);
    n.SimulateTap(std::string(support::kWelcomePanel) + "/Close");
    n.SimulateTap(std::string(support::kWelcomePanel) + "/WatchVideo");
    n.SimulateTap(std::string(support::kWelcomePanel) + "/Close");
    EXPECT_EQ(Credits(), 5312);
}

TEST_F(Offline, AKillWithTheScreenUpPaysNothingAndTheNextStartOffersTheAbsenceOnce) {
    Seed(Ago(125min), 2);
    n.Boot();
    ASSERT_TRUE(Shown());
    n.Restart();  // killed: no quit, nothing written
    // The offer grows with the real absence, 125 + 10 = 135 minutes, and pays 135 x 5 / 2 = 337
    // once.
    Clock::SetNow(kNow + 10min);
    n.Boot();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Line("Away/Offline"), "2 h 15 min away");
    n.WaitForFade();
    ASSERT_TRUE(n.Tap(std::string(support::kWelcomePanel) + "/Close"));
    EXPECT_EQ(Credits(), 5000 + 135 * 5 / 2);
    n.Restart();  // killed right after the payout
    Clock::SetNow(kNow + 12min);
    n.Boot();
    EXPECT_FALSE(Shown()) << "2 minutes since the payout";
    EXPECT_EQ(Credits(), 5000 + 135 * 5 / 2);
}

TEST_F(Offline, QuittingOverTheScreenKeepsTheAbsenceForTheNextStart) {
    Seed(Ago(125min), 2);
    n.Boot();
    ASSERT_TRUE(Shown());
    // Had the quit stamped its own time, the next start would count 19 minutes instead of 125 + 20
    // = 145.
    Clock::SetNow(kNow + 1min);
    n.scene.BroadcastQuit();
    EXPECT_EQ(n.store().GetString(K("PauseTime")), Ago(125min));
    n.Restart();
    Clock::SetNow(kNow + 20min);
    n.Boot();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Line("Away/Offline"), "2 h 25 min away");
}

// A player who switches away while the game is still loading (the preloader up, the save not
// yet read) has been away since the last session's pause all along: that pause time is kept, and
// nothing is offered before the save is read.
TEST_F(Offline, APauseOrAQuitWhileTheSaveIsStillLoadingKeepsTheLastSessionsAbsence) {
    Seed(Ago(125min), 2);
    // Build with a few frames stops short of the loaded game, which Boot would run through to; the
    // assertion on the preloader keeps the test from passing on a game that had already loaded.
    n.Build();
    n.RunFrames(5);
    ASSERT_TRUE(game::PreloaderScreen::instance()) << "still loading";
    n.scene.BroadcastPause(true);
    EXPECT_EQ(n.store().GetString(K("PauseTime")), Ago(125min));
    // Six minutes, so an offer counted from this pause would be over the limit and show up; after
    // loading the count is 125 + 6 = 131 minutes.
    Clock::SetNow(kNow + 6min);
    n.scene.BroadcastPause(false);
    EXPECT_FALSE(Shown()) << "nothing is offered before the save is read";
    n.Boot();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Line("Away/Offline"), "2 h 11 min away");

    n.Restart();  // and a quit while loading writes no pause time over it either
    n.RunFrames(5);
    ASSERT_TRUE(game::PreloaderScreen::instance());
    n.scene.BroadcastQuit();
    EXPECT_EQ(n.store().GetString(K("PauseTime")), Ago(125min));
}

TEST_F(Offline, EveryResumeOffersTheTimeAwayAndANewPauseAfterAPayoutCountsFromThere) {
    Seed("");
    n.Boot();
    n.WaitForFade();
    ASSERT_FALSE(Shown());
    n.scene.BroadcastPause(true);
    Clock::SetNow(kNow + 40min);
    n.scene.BroadcastPause(false);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Line("Away/Offline"), "40 min away");
    EXPECT_EQ(Line("Total"), "100");
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(std::string(support::kWelcomePanel) + "/Close"));
    n.RunFrames(1);
    EXPECT_EQ(Credits(), 5100);

    n.scene.BroadcastPause(true);
    // This is 43 minutes from the first pause but 3 from the second, which is the one that counts.
    Clock::SetNow(kNow + 43min);
    n.scene.BroadcastPause(false);
    EXPECT_FALSE(Shown()) << "3 minutes is too short";
}

TEST_F(Offline, APauseWithTheScreenUpExtendsTheSameOffer) {
    Seed(Ago(30min));
    n.Boot();
    ASSERT_TRUE(Shown());
    // This pause must not replace the one on offer: from it only 30 minutes and 75 credits would
    // count, against 60 minutes and 150 from the seeded time. The open screen has to refresh both
    // lines.
    n.scene.BroadcastPause(true);
    Clock::SetNow(kNow + 30min);
    n.scene.BroadcastPause(false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Line("Away/Offline"), "1 h 00 min away");
    EXPECT_EQ(Line("Total"), "150");
}

} // namespace
