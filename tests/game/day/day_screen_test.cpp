// The day screen in the real nursery: where the two menu buttons stand, the retry with the right
// action alone, the wrong action logged, the reputation button's one drop cycle, the bottom bar
// under the upgrade and reputation pop-ups, Round, and the props of the care games' sets.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "game/core/action_menu_object.h"
#include "game/core/location_manager.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/day/day_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using game::DayScreen;
using game::MiniGameType;

const std::string kBase(support::kDayScreen);
const std::string kMenu = kBase + "/Menu/";
std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

class DayScreenTest : public testing::Test {
protected:
    // The keys go into the store before Boot so that the boot finds them there. Babies are then
    // chosen, so each test starts with the day running and `baby` seated. If the choice fails, the
    // fatal assertion ends the set-up and the test body is not run, so `baby` is never used while
    // null.
    void SetUp() override {
        n.store().SetString(K("appVersion"), engine::Application::Version());
        n.store().SetInt("isFirstTime", 0);
        n.store().SetInt(K("TutorialState"), 2);
        n.Boot();
        n.WaitForFade();
        ASSERT_TRUE(n.ChooseBabies());
        baby = game::DayManager::Instance()->allActors.at(0);
    }
    glm::vec2 At(const char* which) const {
        return n.Find(kMenu + which)->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    const game::ActionMenuObject* Menu(const char* which) const { return n.Find(kMenu + which)->GetComponent<game::ActionMenuObject>(); }
    DayScreen* screen() const { return DayScreen::Instance(); }
    support::Nursery n;
    game::PlayerObject* baby = nullptr;
};

// The side and the wrong action vary from one opening to the next, so the menu is opened 200 times
// and the results are collected and judged after the loop.
TEST_F(DayScreenTest, TheRightAndAWrongActionStandOnOppositeSidesAtTheMenuHeight) {
    std::map<float, int> rightSides;
    std::set<MiniGameType> wrongs;
    // The need is set by hand instead of waiting for the day to raise one, so the right action is
    // known to be SpoonFeeding in every round.
    baby->isInAction = true;
    baby->actorIssueType = MiniGameType::SpoonFeeding;
    for (int i = 0; i < 200; ++i) {
        // Setting the screen up again hides both buttons. Without this the visibility check below
        // could pass on buttons left over from the round before.
        screen()->SetUpDayScreen();
        EXPECT_FALSE(n.Visible(kMenu + "CorrectAction"));
        EXPECT_FALSE(n.Visible(kMenu + "WrongAction"));
        screen()->OnShowActionMenu(baby, false);
        ASSERT_TRUE(n.Visible(kMenu + "CorrectAction") && n.Visible(kMenu + "WrongAction"));
        EXPECT_EQ(Menu("CorrectAction")->thisType, MiniGameType::SpoonFeeding);
        EXPECT_EQ(n.Label(kMenu + "CorrectAction/Caption"), "Feed");
        const MiniGameType wrong = Menu("WrongAction")->thisType;
        EXPECT_NE(wrong, MiniGameType::SpoonFeeding);
        EXPECT_NE(wrong, MiniGameType::Empty);
        wrongs.insert(wrong);
        EXPECT_EQ(std::abs(At("CorrectAction").x), 63.0f);
        EXPECT_EQ(At("CorrectAction").y, -150.0f);
        // The wrong button mirrors the right one: with the right action at x = 63 the wrong one
        // must be at -63, both at height -150.
        EXPECT_EQ(At("WrongAction"), glm::vec2(-At("CorrectAction").x, -150.0f));
        // Floats work as map keys here because the x values are exact, as the equality check on 63
        // above shows.
        rightSides[At("CorrectAction").x] += 1;
    }
    EXPECT_EQ(wrongs, (std::set<MiniGameType>{MiniGameType::ShakingToy, MiniGameType::RockingChair, MiniGameType::BalloonBlow}));
    // With an even choice of side about 100 of the 200 openings fall on each, with a spread of
    // about 7, so fewer than 61 would point to a lopsided choice. A side that never came up reads
    // as 0 through operator[] and fails too.
    EXPECT_GT(rightSides[63.0f], 60);
    EXPECT_GT(rightSides[-63.0f], 60);
    // Each opening logs its wrong action once, so the three counts add up to the 200 rounds. A
    // second line per opening, or another type, would break the sum.
    EXPECT_EQ(n.log.Count("Unique type : ShakingToy") + n.log.Count("Unique type : RockingChair") +
                  n.log.Count("Unique type : BalloonBlow"),
              200);
}

TEST_F(DayScreenTest, ARetryOffersTheRightActionAlone) {
    baby->actorIssueType = MiniGameType::BalloonBlow;
    // The ordinary menu comes first so that the wrong button is already showing. The retry then
    // has to take it away, not merely leave it hidden.
    screen()->OnShowActionMenu(baby, false);
    screen()->OnShowActionMenu(baby, true);
    EXPECT_TRUE(n.Visible(kMenu + "CorrectAction"));
    EXPECT_FALSE(n.Visible(kMenu + "WrongAction"));
    EXPECT_EQ(n.Label(kMenu + "CorrectAction/Caption"), "Balloons");
    // Only the distance from the middle is fixed on a retry; either side is accepted.
    EXPECT_EQ(std::abs(At("CorrectAction").x), 63.0f);
}

TEST_F(DayScreenTest, TheReputationButtonDropsEveryThirtyFiveSecondsOnOneCycle) {
    const std::string rep = kBase + "/RepBtn";
    auto* rt = n.Find(rep)->GetComponent<engine::RectTransform>();
    EXPECT_FALSE(n.Visible(rep));
    screen()->SetUpDayScreen();  // a second set-up keeps the running cycle
    EXPECT_TRUE(screen()->IsRepCycleRunning());
    // The two waits bracket the 30 s mark: hidden at 29.8 s, visible at 30.1 s.
    n.RunSeconds(29.8);
    EXPECT_FALSE(n.Visible(rep));
    n.RunSeconds(0.3);
    ASSERT_TRUE(n.Visible(rep));
    EXPECT_GT(rt->anchoredPosition.y, 280.0f);
    // The fall covers 150 units in 3 s, so 1.5 s moves the button 75 units, from just under 300 to
    // about 220. Two cycles running together would have moved it twice as far and put it at 150
    // already, which the strict lower bound rejects.
    n.RunSeconds(1.5);  // 150 physics steps of 1 unit: 3 s in all
    EXPECT_GT(rt->anchoredPosition.y, 150.0f);
    EXPECT_LT(rt->anchoredPosition.y, 230.0f) << "one cycle moves it one unit per step, not two";
    n.RunSeconds(1.6);
    EXPECT_EQ(rt->anchoredPosition.y, 150.0f);
    EXPECT_EQ(rt->anchoredPosition.x, -34.0f) << "at the right edge, above the bottom bar";
    // This ends about 38.3 s after the start, just past the 33 s landing plus the 5 s stay.
    n.RunSeconds(5.1);
    EXPECT_FALSE(n.Visible(rep)) << "hidden 5 s after it landed";
}

TEST_F(DayScreenTest, PopUpsHideTheBottomBarAndTheirCloseBringsItBack) {
    const std::string bar = kBase + "/BottomBar";
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(bar + "/UpgradeBtn"));
    EXPECT_FALSE(n.Visible(bar));
    EXPECT_TRUE(n.Visible(support::kUpgradePanel));
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(std::string(support::kUpgradePanel) + "/CloseUpgradePopUp"));
    EXPECT_TRUE(n.Visible(bar));
    EXPECT_FALSE(n.Visible(support::kUpgradePanel));

    n.RunSeconds(30.2);  // the reputation button has dropped in
    ASSERT_TRUE(n.Visible(kBase + "/RepBtn"));
    // The button is pressed early in its 3 s fall, so it must answer before it has landed.
    n.SimulateTap(kBase + "/RepBtn");
    EXPECT_FALSE(n.Visible(kBase + "/RepBtn"));
    EXPECT_FALSE(n.Visible(bar));
    EXPECT_TRUE(n.Visible(support::kReputationPanel));
}

TEST_F(DayScreenTest, EachButtonOfTheDayViewSaysWhatItOpens) {
    // The banner's two buttons and the reputation button: the caption is the title of the screen
    // the button opens.
    const std::string canvas(support::kMainCanvas);
    // `close` is the name of a child of `panel`, while `button` and `panel` are full paths.
    struct Case { std::string button, panel, close; };
    const Case cases[] = {
        {std::string(support::kSettingsButton), canvas + "/SettingsScreen/Base/Panel", "Back"},
        {std::string(support::kStatsButton), canvas + "/StatsScreen/Base/Panel", "Close"},
        {kBase + "/RepBtn", std::string(support::kReputationPanel), "Close"},
    };
    n.RunSeconds(30.2);  // the reputation button has dropped in
    // The reputation button comes last. The two cases before it take 1 s each, which still leaves
    // it on screen, as it goes only 5 s after landing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(n.Visible(c.button));
        // The caption is read before the tap, because opening the reputation pop-up hides its own
        // button.
        const std::string caption = n.Label(c.button + "/Text");
        n.SimulateTap(c.button);
        n.RunSeconds(0.5);
        ASSERT_TRUE(n.Visible(c.panel + "/Title"));
        EXPECT_EQ(caption, n.Label(c.panel + "/Title"));
        n.SimulateTap(c.panel + "/" + c.close);
        n.RunSeconds(0.5);
        EXPECT_FALSE(n.Visible(c.panel));
    }
}

TEST_F(DayScreenTest, HomeClosesTheDayScreenEvenBeforeItTakesInput) {
    // Setting up again restarts the input delay, and the tap follows with no frame run in between,
    // so it arrives while input is still closed.
    screen()->SetUpDayScreen();  // input comes 0.1 s later
    ASSERT_TRUE(n.Find(kBase + "/Home")) << "the scene has the button its handler waits for";
    n.SimulateTap(kBase + "/Home");
    EXPECT_EQ(n.log.Count("Home is not in active screen"), 1);
    EXPECT_FALSE(n.Visible(kBase));
}

TEST(DayScreenRound, RoundsHalvesToTheEvenNeighbour) {
    // 2.5 and 3.5 together settle the rule: rounding halves up would give 3 and 4, rounding them
    // down 2 and 3. Only the even neighbour gives 2 and 4.
    EXPECT_EQ(DayScreen::Round(2.5f, 0), 2.0f);
    EXPECT_EQ(DayScreen::Round(3.5f, 0), 4.0f);
    // 1.25 is exact in binary, so this is a true tie: 12.5 tenths go to 12. The result 1.2 is not
    // exact, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(DayScreen::Round(1.25f, 1), 1.2f);
    EXPECT_FLOAT_EQ(DayScreen::Round(-2.5f, 0), -2.0f);
    EXPECT_FLOAT_EQ(DayScreen::Round(3.14159f, 2), 3.14f);
}

TEST_F(DayScreenTest, EachCareGameShowsItsOwnSetDressingAndAnUnknownIdHidesThemAll) {
    auto* locations = game::LocationManager::Instance();
    ASSERT_EQ(locations->locationArray.size(), 4u);
    std::set<int> ids;
    for (const auto* l : locations->locationArray) {
        ids.insert(l->locIndex);
        EXPECT_FALSE(l->gameObject().ActiveSelf()) << "waiting off stage";
    }
    // A set drops duplicates, so four sets of props sharing an id would leave fewer than four
    // entries here.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3}));
    engine::Transform* target = &n.scene.CreateObject("Target")->transform();
    target->localPosition = {40, 0, 0.6f};
    locations->SetLocation(2, target);
    for (const auto* l : locations->locationArray) {
        EXPECT_EQ(l->gameObject().ActiveSelf(), l->locIndex == 2);
        if (l->locIndex == 2) { EXPECT_EQ(l->transform().Position(), target->Position()); }
    }
    // No set has the id 7. Set 2 was moved to the target just before, so it is the one that shows
    // whether the sets really return to `initLoc`.
    locations->SetLocation(7, target);
    for (const auto* l : locations->locationArray) EXPECT_FALSE(l->gameObject().ActiveSelf());
    for (const auto* l : locations->locationArray) EXPECT_EQ(l->transform().Position(), l->initLoc) << "back off stage";
}

} // namespace
