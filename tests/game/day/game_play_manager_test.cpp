// The credit ledger and the day's end, through the real nursery: the saved balance, the babies'
// pay ranges, the level-up screen, its two ways of paying, and the next day starting 1 s later.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/services/ad_network.h"
#include "engine/services/haptics.h"
#include "engine/ui/rect_transform.h"
#include "engine/anim/animator.h"
#include "game/core/caretaker_char.h"
#include "game/day/day_manager.h"
#include "game/day/day_screen.h"
#include "game/core/event_broker.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/core/player_object.h"
#include "game/input/camera_manager.h"
#include "game/input/touch_script.h"
#include "game/persistence/local_data_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/preloader_screen.h"
#include "game/world/audio_manager.h"
#include "support/sound_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Credit;
using game::GamePlayManager;
using game::LocalDataManager;

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }
// The parsed result is used without a check, so `text` must be a plain decimal number.
Credit C(const char* text) { return *engine::ParseCredit(text); }

const std::string kGo = std::string(support::kLevelUpPanel) + "/Go";
const std::string k3X = std::string(support::kLevelUpPanel) + "/3X";

// A store that already ran this version (so it is not wiped), holding a balance and a day.
void SeedStore(engine::SettingsStore& s, const std::string& credit, int dayCount = -1) {
    s.SetString(K("appVersion"), engine::Application::Version());
    s.SetInt("isFirstTime", 0);
    s.SetString(K("PlayerCredit"), credit);
    // The stored count is one less than the day to be played: 9 opens the board of day 10, and the
    // default -1 that of day 0.
    s.SetInt(K("dayCount"), dayCount);
}

// The outcome is written straight onto the actor, so a day's end can be tested without playing any
// care game.
struct Baby {
    bool correct;
    int credit;
};

// Seats the day's babies the way the day manager does: actors under its actorParent, listed.
void PlaceActors(support::Nursery& n, const std::vector<Baby>& babies) {
    game::DayManager* day = game::DayManager::Instance();
    for (size_t i = 0; i < babies.size(); ++i) {
        // Parenting the actor and listing it are both needed: the next day has to clear the
        // children of the parent as well as the list, and the tests check each separately.
        engine::GameObject* o = n.scene.CreateObject("Baby" + std::to_string(i), day->actorParent);
        auto* actor = o->AddComponent<game::PlayerObject>();
        actor->isCorrectPlay = babies[i].correct;
        actor->finalCredit = babies[i].credit;
        day->allActors.push_back(actor);
    }
}

// A set drops equal rolls and sorts the rest, so begin() is the smallest lower limit and rbegin()
// the largest.
std::set<int> Lows() {
    std::set<int> s;
    for (auto* b : GamePlayManager::Instance()->babyDefArray) s.insert(int(b->creditLimit.x));
    return s;
}
std::set<int> Highs() {
    std::set<int> s;
    for (auto* b : GamePlayManager::Instance()->babyDefArray) s.insert(int(b->creditLimit.y));
    return s;
}
// Checks for a subset, since a dozen babies need not roll all three values between them.
// std::includes needs sorted ranges, which std::set provides. An empty `got` passes as well.
bool Within(const std::set<int>& got, const std::set<int>& allowed) {
    return std::includes(allowed.begin(), allowed.end(), got.begin(), got.end());
}

class Credits : public testing::Test {
protected:
    support::Nursery n;
};

TEST_F(Credits, AFreshGameShowsFiveThousandOnceThePreloaderHandsOver) {
    n.Build();
    // At 2.4 s the preloader is still up, so the banner has not yet been given the balance.
    n.RunSeconds(2.4);
    EXPECT_EQ(n.Label(support::kCreditText), "0");
    n.Boot();
    EXPECT_EQ(n.Label(support::kCreditText), "5K");
    // The store keeps the exact digits; only the banner shortens 5000 to 5K.
    EXPECT_EQ(n.store().GetString(K("PlayerCredit")), "5000");
    EXPECT_EQ(GamePlayManager::Instance()->m_playerCredit, 5000);
}

// The balances are text because they can outgrow a 64-bit integer: the first row of the table has
// 23 digits.
struct SavedBalance {
    const char* stored;
    const char* balance;
    const char* writtenBack;
    const char* banner;
    bool warns;
};

// GoogleTest finds this overload by name and uses it to show the parameter in its messages, in
// place of a dump of the raw bytes.
void PrintTo(const SavedBalance& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class SavedBalances : public Credits, public testing::WithParamInterface<SavedBalance> {};

TEST_P(SavedBalances, AreRestoredAndWrittenBack) {
    const SavedBalance& c = GetParam();
    SeedStore(n.store(), c.stored);
    n.Boot();
    EXPECT_EQ(GamePlayManager::Instance()->m_playerCredit, C(c.balance));
    // Booting rewrites the saved text in plain form, so 007 becomes 7, and unreadable text is
    // replaced by 0 in the store too.
    EXPECT_EQ(n.store().GetString(K("PlayerCredit")), c.writtenBack);
    EXPECT_EQ(n.Label(support::kCreditText), c.banner);
    EXPECT_EQ(n.log.AnyContaining("is not a decimal integer"), c.warns);
}

// A minus sign and leading zeros are accepted without a warning. A plus sign, a space, a
// separator, a fraction, letters or an empty text void the whole value: 12ab gives 0, not 12. The
// long balance is 12.3457 times ten to the 21st, shown as 12.35Sx.
INSTANTIATE_TEST_SUITE_P(Table, SavedBalances,
                         testing::Values(SavedBalance{"12345678901234567890123", "12345678901234567890123",
                                                      "12345678901234567890123", "12.35Sx", false},
                                         SavedBalance{"-250", "-250", "-250", "-250", false},
                                         SavedBalance{"007", "7", "7", "7", false},
                                         SavedBalance{"12ab", "0", "0", "0", true},
                                         SavedBalance{"", "0", "0", "0", true},
                                         SavedBalance{"1,000", "0", "0", "0", true},
                                         SavedBalance{" 5", "0", "0", "0", true},
                                         SavedBalance{"+5", "0", "0", "0", true},
                                         SavedBalance{"5.0", "0", "0", "0", true}));

TEST_F(Credits, SufficientCreditCountsAnEqualAmountAsEnough) {
    // Nothing is seeded, so the balance is the 5000 of a fresh game, and the amounts below sit on
    // either side of it.
    n.Boot();
    const GamePlayManager* gpm = GamePlayManager::Instance();
    EXPECT_TRUE(gpm->CheckForSufficientCredit(5000));
    EXPECT_TRUE(gpm->CheckForSufficientCredit(4999));
    EXPECT_FALSE(gpm->CheckForSufficientCredit(5001));
    EXPECT_TRUE(gpm->CheckForSufficientCredit(-1));
}

// Pay ranges of day d: lowest (d + 5) x 7..9, highest (d + 5) x 10..12, every value reachable.
struct PayDay {
    int day;
    std::set<int> lows, highs;
};

void PrintTo(const PayDay& c, std::ostream* os) { *os << "day " << c.day; }

class PayRanges : public testing::TestWithParam<PayDay> {};

TEST_P(PayRanges, CoverExactlyTheThreeMultiplesEachWay) {
    const PayDay& c = GetParam();
    // A fixed seed makes the rolls the same on every run. RollPay is static and fills a plain
    // BabyDef, so no nursery is needed.
    engine::Random::Seed(7);
    std::set<int> lows, highs;
    game::BabyDef baby;
    // With three equally likely values, 300 rolls miss one of them with odds far too small to
    // matter, so the sets can be compared exactly and not just as subsets.
    for (int i = 0; i < 300; ++i) {
        GamePlayManager::RollPay(baby, c.day);
        lows.insert(int(baby.creditLimit.x));
        highs.insert(int(baby.creditLimit.y));
    }
    EXPECT_EQ(lows, c.lows);
    EXPECT_EQ(highs, c.highs);
}

// On day 10 the base is 15, so the lowest pay is 105, 120 or 135 and the highest 150, 165 or 180.
// As 9 times the base is below 10 times it, the two never meet.
INSTANTIATE_TEST_SUITE_P(Table, PayRanges,
                         testing::Values(PayDay{0, {35, 40, 45}, {50, 55, 60}}, PayDay{1, {42, 48, 54}, {60, 66, 72}},
                                         PayDay{10, {105, 120, 135}, {150, 165, 180}}));

TEST(PayRangesOrder, TheLowMultiplierIsDrawnBeforeTheHighOne) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        game::BabyDef baby;
        GamePlayManager::RollPay(baby, 3);
        // Seeding again replays the same sequence. The upper bound of Range is left out, so 7 to
        // 10 yields 7, 8 or 9. If RollPay drew the high multiplier first, the values would
        // disagree for some of the 30 seeds.
        engine::Random::Seed(seed);
        const int a = engine::Random::Range(7, 10);
        const int b = engine::Random::Range(10, 13);
        EXPECT_EQ(baby.creditLimit.x, float(8 * a)) << "seed " << seed;
        EXPECT_EQ(baby.creditLimit.y, float(8 * b)) << "seed " << seed;
    }
}

TEST_F(Credits, StartUpOnDayTenRollsItsRangesShufflesAndOpensItsBoard) {
    SeedStore(n.store(), "5000", 9);
    n.Build();  // a new game: listeners from before it are gone
    std::vector<int> boards;
    game::EventBroker::Act_StartClassifieds.Add(&boards, [&](int d) { boards.push_back(d); });
    // The array holds pointers, so the comparisons below are about which baby stands where and not
    // about the limits rolled for it.
    std::vector<game::BabyDef*> before = GamePlayManager::Instance()->babyDefArray;
    n.Boot();
    EXPECT_EQ(boards, std::vector<int>{10});
    EXPECT_TRUE(Within(Lows(), {105, 120, 135}));
    EXPECT_TRUE(Within(Highs(), {150, 165, 180}));
    std::vector<game::BabyDef*> after = GamePlayManager::Instance()->babyDefArray;
    EXPECT_NE(after, before) << "12 babies keep their order with odds of 1 in 12!";
    // Sorted, the two lists must be equal: the shuffle may reorder the babies but not lose or
    // repeat one.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(Credits, TheLongestCareerStillPaysPositiveAmounts) {
    SeedStore(n.store(), "5000", LocalDataManager::kMaxDayCount);
    n.Boot();
    // The pay grows with the day, so an overflow at the largest count would show as a negative
    // amount or as a lower limit above an upper one.
    EXPECT_GT(*Lows().begin(), 0);
    EXPECT_GT(*Highs().begin(), *Lows().rbegin());
}

// The day's end with three babies placed (two played right), paid through "Go" or "3X".
struct Payout {
    std::string button;
    int multiplier;
    const char* banner;
    std::vector<std::string> adRequests;
};

void PrintTo(const Payout& c, std::ostream* os) { *os << c.multiplier << "x"; }

class DayEnd : public Credits, public testing::WithParamInterface<Payout> {};

TEST_P(DayEnd, PaysOnceAndStartsTheNextDayOneSecondLater) {
    const Payout& c = GetParam();
    n.Boot();
    n.WaitForFade();
    std::vector<int> boards;
    game::EventBroker::Act_StartClassifieds.Add(&boards, [&](int d) { boards.push_back(d); });
    // The pay adds up to 40 + 55 + 45 = 140. The baby played wrong is paid too.
    PlaceActors(n, {{true, 40}, {false, 55}, {true, 45}});
    game::DayManager::Instance()->miniGameCount = 2;
    GamePlayManager* gpm = GamePlayManager::Instance();
    gpm->OnDayComplete();

    // The end of the day raises the stored count from -1 to 0, while the screen says Day 2: the
    // number shown is two above the count.
    EXPECT_EQ(n.store().GetInt(K("dayCount")), 0);
    EXPECT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/DayNo"), "Day 2");
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Total"), "140");
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Activities"), "2 Activities Completed");
    EXPECT_FALSE(n.Visible(support::kStatsButton));
    EXPECT_FALSE(n.Visible(support::kSettingsButton));
    EXPECT_TRUE(game::TouchScript::isPopupPresent);

    n.RunSeconds(0.2);
    // Reset just before the tap, so that only the pulse of this press is counted.
    engine::Haptics::ResetCounts();
    const auto* audio = game::AudioManager::Instance();
    support::SoundProbe sound;
    ASSERT_TRUE(n.Tap(c.button));

    // "Go" pays 140, which makes 5140 or 5.14K; "3X" pays 420, which makes 5420 or 5.42K.
    const Credit paid = Credit(140 * c.multiplier);
    EXPECT_EQ(gpm->m_playerCredit, 5000 + paid);
    EXPECT_EQ(n.store().GetString(K("PlayerCredit")), engine::ToDecimal(5000 + paid));
    EXPECT_EQ(n.Label(support::kCreditText), c.banner);
    EXPECT_FALSE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    EXPECT_TRUE(n.Visible(support::kStatsButton));
    EXPECT_TRUE(n.Visible(support::kSettingsButton));
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    EXPECT_EQ(game::CameraManager::Instance()->heartEffects, 1);
    EXPECT_EQ(engine::Haptics::Selections(), 1) << "one button feedback per press";
    EXPECT_EQ(sound.Audible(audio->touchDownClip), 1) << "one click per press";
    // Only "3X" asks for an advertisement; for "Go" the expected list is empty.
    EXPECT_EQ(engine::AdNetwork::ShownPlacements(), c.adRequests);
    // A second press finds no button, so the same day cannot be paid twice.
    EXPECT_FALSE(n.Tap(c.button)) << "the closed screen's buttons are out of reach";

    // The checks at 0.9 s and 1.05 s bracket the one-second delay. Until it is over the old babies
    // stay seated.
    n.RunSeconds(0.9);
    EXPECT_TRUE(boards.empty()) << "the next day waits for the heart effect";
    EXPECT_EQ(n.Find(support::kActors)->transform().ChildCount(), 3u);
    n.RunSeconds(0.15);
    EXPECT_EQ(boards, std::vector<int>{1});
    // The next day is day 1, whose base is 6: lows of 42, 48 or 54 and highs of 60, 66 or 72.
    EXPECT_TRUE(Within(Lows(), {42, 48, 54}));
    EXPECT_TRUE(Within(Highs(), {60, 66, 72}));
    EXPECT_EQ(n.Find(support::kActors)->transform().ChildCount(), 0u);
    EXPECT_TRUE(game::DayManager::Instance()->allActors.empty());

    // A longer wait shows that the delayed start does not repeat, either as a second board or as a
    // second payment.
    n.RunSeconds(3);
    EXPECT_EQ(boards.size(), 1u);
    EXPECT_EQ(gpm->m_playerCredit, 5000 + paid);
}

// The lambda supplies the test names. GoogleTest allows only letters, digits and underscores in
// them, so the names are spelled out.
INSTANTIATE_TEST_SUITE_P(Buttons, DayEnd,
                         testing::Values(Payout{kGo, 1, "5.14K", {}}, Payout{k3X, 3, "5.42K", {"rewardedVideo"}}),
                         [](const testing::TestParamInfo<Payout>& info) { return info.param.multiplier == 1 ? "Go" : "ThreeX"; });

// The day's last baby cared for: the level-up pop-up opens over the running day screen, whose
// bottom bar ("Upgrades") hides under it and comes back when the pop-up closes.
TEST_F(Credits, TheDaysBottomBarHidesUnderTheLevelUpPopUp) {
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    n.RunSeconds(0.2);
    const game::DayScreen* day = game::DayScreen::Instance();
    ASSERT_TRUE(day && day->isUpdateInput) << "the day runs";
    // Kept as a pointer, since the same bar is checked before, under and after the pop-up.
    engine::GameObject* bar = day->gameplay.bottomBtnBaseGo;
    ASSERT_TRUE(bar && bar->ActiveInHierarchy());
    GamePlayManager::Instance()->OnDayComplete();
    EXPECT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    // ActiveSelf reads the bar's own switch, so this fails if only a parent was hidden.
    EXPECT_FALSE(bar->ActiveSelf()) << "the bar hides under the pop-up";
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kGo));
    EXPECT_TRUE(bar->ActiveSelf()) << "the bar is back over the room";
}

// What the level-up screen shows for the day's babies, and the caretaker's mood.
struct DaySummary {
    const char* name;
    std::vector<Baby> babies;
    // Set apart from the number of babies, because a retry adds a game: one row has five games for
    // four babies.
    int miniGames;
    const char* activities;
    const char* total;
    // The x of each baby's marker, 22 units apart and centred on 0: two babies give -11 and 11,
    // four give -33, -11, 11 and 33.
    std::vector<float> markers;
    // In the rows below a day with at most one wrong baby leaves the caretaker happy, even when it
    // was the only baby, and a day with two wrong makes her sad.
    enum class Mood { Happy, Sad } mood;
};

void PrintTo(const DaySummary& c, std::ostream* os) { *os << c.name; }

class LevelUpSummary : public Credits, public testing::WithParamInterface<DaySummary> {};

TEST_P(LevelUpSummary, ShowsTheDayAndSetsTheCaretakersMood) {
    const DaySummary& c = GetParam();
    n.Boot();
    PlaceActors(n, c.babies);
    game::DayManager::Instance()->miniGameCount = c.miniGames;
    GamePlayManager::Instance()->OnDayComplete();
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Activities"), c.activities);
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Total"), c.total);
    // All four markers are visited, so those beyond the number of babies are checked to be hidden.
    for (size_t i = 0; i < 4; ++i) {
        const std::string marker = std::string(support::kLevelUpPanel) + "/Markers/Marker" + std::to_string(i);
        ASSERT_EQ(n.Visible(marker), i < c.markers.size()) << marker;
        if (i >= c.markers.size()) continue;
        const auto* rt = n.Find(marker)->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rt->anchoredPosition, glm::vec2(c.markers[i], -7.5f)) << marker;
    }
    // The caretaker's animator was asked for exactly the one reaction.
    const auto* anim = game::DayManager::Instance()->caretaker->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    // Both reactions are counted, so asking for the wrong one as well as the right one fails, and
    // so does asking twice.
    EXPECT_EQ(anim->RequestsFor("Happy").size(), c.mood == DaySummary::Mood::Happy ? 1u : 0u);
    EXPECT_EQ(anim->RequestsFor("Sad").size(), c.mood == DaySummary::Mood::Sad ? 1u : 0u);
    // The sum takes in every baby, right or wrong, and is compared as a number because the Total
    // label may be shortened, as 1950 is to 1.95K.
    EXPECT_EQ(GamePlayManager::Instance()->m_levelUpCredit, [&] {
        int sum = 0;
        for (const Baby& b : c.babies) sum += b.credit;
        return sum;
    }());
}

using Mood = DaySummary::Mood;
// The wording turns on the number of games: 0 and 1 take "Activity", 2 and more "Activities". Two
// right of four is the case that shows half is not enough for a good mood.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelUpSummary,
    testing::Values(DaySummary{"OneWrongOfOne", {{false, 35}}, 0, "0 Activity Completed", "35", {0}, Mood::Happy},
                    DaySummary{"OneRightOfOne", {{true, 50}}, 1, "1 Activity Completed", "50", {0}, Mood::Happy},
                    DaySummary{"NoneRightOfTwo", {{false, 40}, {false, 45}}, 2, "2 Activities Completed", "85", {-11, 11},
                               Mood::Sad},
                    DaySummary{"TwoRightOfThree", {{true, 40}, {false, 55}, {true, 45}}, 3, "3 Activities Completed",
                               "140", {-22, 0, 22}, Mood::Happy},
                    DaySummary{"ThreeRightOfFour", {{true, 500}, {true, 500}, {true, 500}, {false, 450}}, 4,
                               "4 Activities Completed", "1.95K", {-33, -11, 11, 33}, Mood::Happy},
                    DaySummary{"TwoRightOfFour", {{true, 60}, {false, 60}, {true, 60}, {false, 60}}, 5,
                               "5 Activities Completed", "240", {-33, -11, 11, 33}, Mood::Sad}),
    [](const testing::TestParamInfo<DaySummary>& info) { return std::string(info.param.name); });

TEST_F(Credits, ResetGameWipesTheStoreAndStartsAFreshGame) {
    SeedStore(n.store(), "987654", 6);
    n.Boot();
    // The banner keeps four digits here: 987654 is 987.654 thousand, rounded to 987.7K. It also
    // proves that the seeded balance was loaded before the reset.
    ASSERT_EQ(n.Label(support::kCreditText), "987.7K");
    GamePlayManager::Instance()->ResetGame();
    // The store must be empty as soon as ResetGame returns, before a frame has run. Once the new
    // game boots it writes its own values.
    EXPECT_EQ(n.Dump(), "");
    n.RunFrames(1);  // the scene is built anew at the end of the frame
    ASSERT_NE(game::PreloaderScreen::instance(), nullptr);
    // The rebuilt scene is back at the preloader, so the banner reads 0 until Boot completes the
    // hand-over.
    EXPECT_EQ(n.Label(support::kCreditText), "0");
    n.Boot();
    EXPECT_EQ(n.Label(support::kCreditText), "5K");
    EXPECT_EQ(LocalDataManager::DayCount(), 0);
    // The first boot ran on a seeded store that was not marked as a first run, so the single line
    // comes from the boot after the wipe.
    EXPECT_EQ(n.log.Count("first time saving"), 1);
    EXPECT_EQ(n.Dump(), support::FreshInstallDump());
}

// Button feedback: the selection pulse only with vibration on, the click only with sound on.
struct Feedback {
    int vibration, sound, pulses, clicks;
};

void PrintTo(const Feedback& c, std::ostream* os) { *os << "vibration " << c.vibration << " sound " << c.sound; }

class ButtonFeedback : public Credits, public testing::WithParamInterface<Feedback> {};

TEST_P(ButtonFeedback, FollowsTheTwoSwitches) {
    n.Boot();
    // Set after Boot, so that the values under test are the last ones written before the press.
    game::GlobalClass::VibrationLevel = GetParam().vibration;
    game::GlobalClass::SoundVoulme = GetParam().sound;
    engine::Haptics::ResetCounts();
    const auto* audio = game::AudioManager::Instance();
    support::SoundProbe sound;
    GamePlayManager::OnButtonClick();
    EXPECT_EQ(engine::Haptics::Selections(), GetParam().pulses);
    // A button gives the selection pulse alone, whatever the switches say.
    EXPECT_EQ(engine::Haptics::LightImpacts(), 0);
    EXPECT_EQ(sound.Audible(audio->touchDownClip), GetParam().clicks);
    // Started counts every start of the clip, Audible only those that can be heard. With sound at
    // 0 they differ: 1 against 0.
    EXPECT_EQ(sound.Started(audio->touchDownClip), 1) << "with sound off the click still plays, silently";
}

// The last row shows that vibration must be exactly 1: a level of 2 gives no pulse, though the
// click is still heard.
INSTANTIATE_TEST_SUITE_P(Table, ButtonFeedback,
                         testing::Values(Feedback{1, 1, 1, 1}, Feedback{0, 1, 0, 1}, Feedback{1, 0, 1, 0},
                                         Feedback{2, 1, 0, 1}));

TEST(ClampAngle, FoldsIntoZeroTo360) {
    // The result is at least 0 and below 360, so 360 and 720 both become 0. An angle of -370 needs
    // two turns added, first to -10 and then to 350, so a single correction would not do.
    const std::vector<std::pair<float, float>> cases = {{370, 10}, {-10, 350}, {360, 0},   {720, 0},   {0, 0},
                                                        {10, 10},  {-360, 0},  {-370, 350}, {359.5f, 359.5f}};
    for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(GamePlayManager::ClampAngle(in), out) << in;
}

} // namespace
