// The classified board in the real nursery: the day's masthead, allowance and markers for saved
// days near and far, the ads' pay ranges, choosing and un-choosing by taps, "Next" handing the
// choice on in the order chosen, and the pages: built once, swiped or turned with their toggles.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/classified/classified_screen.h"
#include "game/core/event_broker.h"
#include "game/day/game_play_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ClassifiedScreen;

// Boots the game through support::Nursery and reads the board back by scene paths; the helpers
// build those paths and the keys of the saved settings. A test may first write a saved day to the
// store, then boots, taps or swipes, and checks labels, visibility and the ClassifiedScreen
// instance. The store has to be filled before Boot, so neither fixture boots while it is being set
// up. One fixture compares an untouched board with a table of days, the other follows choices
// through to the Act_StartDay event.
std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }
const std::string kBase(support::kBoard);
std::string Ad(int page, int ad) { return kBase + "/Scroller/Content/Page" + std::to_string(page) + "/Ad" + std::to_string(ad); }
std::string Marker(int i) { return kBase + "/Markers/Marker" + std::to_string(i); }

// Call it before Boot. Note that "isFirstTime" is stored without the application prefix the other
// keys carry. The board shows day dayCount + 2: a saved 1 opens as "DAY 3".
void SeedDay(engine::SettingsStore& s, int dayCount) {
    s.SetString(K("appVersion"), engine::Application::Version());
    s.SetInt("isFirstTime", 0);
    s.SetString(K("PlayerCredit"), "5000");
    s.SetInt(K("dayCount"), dayCount);
}

struct BoardDay {
    // Drives the other columns: dayForPay is this plus 1, and the masthead shows dayForPay + 1.
    int savedDayCount;  // -1: a fresh game
    const char* masthead;
    int allowance;
    // Anchored x of each visible marker, 22 apart and centred on 0, so four stand at -33, -11, 11
    // and 33. Needs at least allowance entries, because the test indexes it up to there.
    std::vector<float> markers;
    long long dayForPay;  // d in the pay ranges (d + 5) x 7..9 and (d + 5) x 10..12
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing row by its
// masthead instead of dumping its bytes.
void PrintTo(const BoardDay& c, std::ostream* os) { *os << c.masthead; }

class BoardDays : public testing::TestWithParam<BoardDay> {
protected:
    support::Nursery n;
};

TEST_P(BoardDays, ShowTheMastheadAllowanceMarkersAndPayRanges) {
    const BoardDay& c = GetParam();
    if (c.savedDayCount >= 0) SeedDay(n.store(), c.savedDayCount);
    n.Boot();
    EXPECT_EQ(n.Label(kBase + "/Masthead"), c.masthead);
    EXPECT_EQ(ClassifiedScreen::Instance()->maxSelectCount, c.allowance);
    for (int i = 0; i < 4; ++i) {
        // An assertion that stops the test, so the lookup of the marker below is reached only for
        // one that is visible.
        ASSERT_EQ(n.Visible(Marker(i)), i < c.allowance) << i;
        if (i < c.allowance) {
            EXPECT_EQ(n.Find(Marker(i))->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(c.markers[size_t(i)], -7.5f));
            EXPECT_FALSE(n.Visible(Marker(i) + "/Fill")) << "nothing chosen yet";
        }
    }
    EXPECT_FALSE(n.Visible(kBase + "/Next"));
    // Nine ads, nine different babies, each with a range of that day.
    const long long d5 = c.dayForPay + 5;
    std::vector<std::string> names;
    for (int page = 0; page < 3; ++page)
        for (int ad = 0; ad < 3; ++ad) {
            // Both ends are drawn separately, so nine texts are possible. On day 1, d5 is 5: the
            // low end is 35, 40 or 45 and the high end 50, 55 or 60.
            const std::string reward = n.Label(Ad(page, ad) + "/Reward");
            bool ok = false;
            for (long long a = 7; a <= 9; ++a)
                for (long long b = 10; b <= 12; ++b)
                    ok = ok || reward == std::to_string(d5 * a) + "$ - " + std::to_string(d5 * b) + "$";
            EXPECT_TRUE(ok) << reward;
            names.push_back(n.Label(Ad(page, ad) + "/Name"));
            EXPECT_TRUE(n.Visible(Ad(page, ad) + "/Select"));
            EXPECT_FALSE(n.Visible(Ad(page, ad) + "/Chosen"));
        }
    // std::unique drops only neighbouring duplicates, hence the sort; it returns end() exactly
    // when all nine names differ.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
    EXPECT_EQ(ClassifiedScreen::Instance()->classifiedScroller->CurrentPage(), 1) << "the middle page shows first";
    EXPECT_FALSE(n.Visible(support::kStatsButton)) << "the banner's buttons hide under the board";
}

// The allowance follows the day for pay, held between 1 and 4: 0 and 1 both give one baby, 4 and
// 10 both give four. The last row has d + 5 = 1000006, so its pay runs from 7000042 to 12000072.
INSTANTIATE_TEST_SUITE_P(Table, BoardDays,
                         testing::Values(BoardDay{-1, "DAY 1", 1, {0}, 0}, BoardDay{0, "DAY 2", 1, {0}, 1},
                                         BoardDay{1, "DAY 3", 2, {-11, 11}, 2}, BoardDay{2, "DAY 4", 3, {-22, 0, 22}, 3},
                                         BoardDay{3, "DAY 5", 4, {-33, -11, 11, 33}, 4},
                                         BoardDay{9, "DAY 11", 4, {-33, -11, 11, 33}, 10},
                                         BoardDay{1000000, "DAY 1000002", 4, {-33, -11, 11, 33}, 1000001}));

class Board : public testing::Test {
protected:
    // The listener is added after booting and appends a copy of each list handed on, so the size
    // of started counts the events and each entry keeps its order.
    void Open(int savedDayCount = -1) {
        if (savedDayCount >= 0) SeedDay(n.store(), savedDayCount);
        n.Boot();
        n.WaitForFade();
        game::EventBroker::Act_StartDay.Add(&started, [this](const std::vector<game::BabyDef*>& b) { started.push_back(b); });
    }
    ClassifiedScreen* board() { return ClassifiedScreen::Instance(); }
    support::Nursery n;
    std::vector<std::vector<game::BabyDef*>> started;
};

TEST_F(Board, OneAllowedChoiceShowsNextAndHidesTheOtherSelectButtonsUntilItIsUndone) {
    Open();
    ASSERT_TRUE(n.Tap(Ad(1, 1) + "/Select"));
    EXPECT_TRUE(n.Visible(Ad(1, 1) + "/Chosen"));
    EXPECT_TRUE(n.Visible(kBase + "/Next"));
    EXPECT_TRUE(n.Visible(Marker(0) + "/Fill"));
    // A fresh game allows one baby, so the first tap uses up the allowance and the other eight ads
    // lose their button.
    for (int page = 0; page < 3; ++page)
        for (int ad = 0; ad < 3; ++ad)
            if (page != 1 || ad != 1) { EXPECT_FALSE(n.Visible(Ad(page, ad) + "/Select")) << page << ad; }

    ASSERT_TRUE(n.Tap(Ad(1, 1) + "/Chosen"));
    EXPECT_FALSE(n.Visible(kBase + "/Next"));
    EXPECT_FALSE(n.Visible(Marker(0) + "/Fill"));
    for (int page = 0; page < 3; ++page)
        for (int ad = 0; ad < 3; ++ad) EXPECT_TRUE(n.Visible(Ad(page, ad) + "/Select")) << page << ad;
    EXPECT_TRUE(started.empty());
}

TEST_F(Board, TheBoardSaysHowManyToPickAndHowManyArePickedUntilNextTakesItsPlace) {
    Open(1);  // day 3: two babies
    const std::string pick = kBase + "/PickCount";
    EXPECT_EQ(n.Label(pick), "Pick 2 (0/2)");
    EXPECT_TRUE(n.Visible(pick));
    // Page 1 is the one on show after opening, so its ads can be tapped without turning a page.
    ASSERT_TRUE(n.Tap(Ad(1, 2) + "/Select"));
    EXPECT_EQ(n.Label(pick), "Pick 2 (1/2)");
    ASSERT_TRUE(n.Tap(Ad(1, 0) + "/Select"));
    EXPECT_FALSE(n.Visible(pick));
    EXPECT_TRUE(n.Visible(kBase + "/Next"));
    ASSERT_TRUE(n.Tap(Ad(1, 0) + "/Chosen"));
    EXPECT_TRUE(n.Visible(pick));
    EXPECT_EQ(n.Label(pick), "Pick 2 (1/2)");
}

TEST_F(Board, NextHandsOnTheBabiesInTheOrderChosenAndCloses) {
    Open(1);  // day 3: two babies
    ASSERT_TRUE(n.Tap(Ad(1, 2) + "/Select"));
    EXPECT_FALSE(n.Visible(kBase + "/Next")) << "one of two chosen";
    ASSERT_TRUE(n.Tap(Ad(1, 0) + "/Select"));
    EXPECT_TRUE(n.Visible(Marker(1) + "/Fill"));
    const auto* gpm = game::GamePlayManager::Instance();
    ASSERT_TRUE(n.Tap(kBase + "/Next"));
    ASSERT_EQ(started.size(), 1u);
    // An ad's baby sits at page * 3 + ad in babyDefArray: ad 2 of page 1 is entry 5 and ad 0 is
    // entry 3. The higher index was tapped first, so a list sorted by position would fail here.
    EXPECT_EQ(started[0], (std::vector<game::BabyDef*>{gpm->babyDefArray[5], gpm->babyDefArray[3]}));
    EXPECT_FALSE(n.Visible(kBase));
    EXPECT_TRUE(n.Visible(support::kStatsButton)) << "the banner's buttons are back";
}

TEST_F(Board, PagesAreBuiltOnceAndTheNextDaysBoardIsRefilledOnTheMiddlePage) {
    Open();
    const auto* view = board()->classifiedScroller;
    EXPECT_EQ(view->PageCount(), 3);
    EXPECT_EQ(board()->AdCount(), 9);
    // Leaves the middle page and chooses an ad first, so that the refill has a page, a choice and
    // a count to reset.
    ASSERT_TRUE(n.Tap(kBase + "/Pagination/Toggle0"));
    n.RunSeconds(1.2);  // the settle on the page
    EXPECT_EQ(view->CurrentPage(), 0);
    ASSERT_TRUE(n.Tap(Ad(0, 0) + "/Select"));
    // Opens the board again in the same scene. The argument is the day counted from 0, hence "DAY
    // 2" below; page, ad and toggle counts must stay at 3, 9 and 3 instead of doubling.
    game::EventBroker::CallAct_StartClassifieds(1);
    EXPECT_EQ(view->PageCount(), 3);
    EXPECT_EQ(board()->AdCount(), 9);
    EXPECT_EQ(n.Find(kBase + "/Pagination")->transform().ChildCount(), 3);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(n.Label(kBase + "/Masthead"), "DAY 2");
    EXPECT_EQ(board()->currSelectCount, 0);
    EXPECT_FALSE(n.Visible(Ad(0, 0) + "/Chosen"));
    EXPECT_EQ(n.Label(Ad(0, 0) + "/Name"), game::GamePlayManager::Instance()->babyDefArray[0]->babyName);
}

TEST_F(Board, ASwipeTurnsThePageAndATapAfterItChoosesNothing) {
    Open();
    const auto* view = board()->classifiedScroller;
    const engine::Rect r = n.Find(Ad(1, 1))->GetComponent<engine::RectTransform>()->CanvasRect();
    // The rectangle is in canvas units while injected input is in screen pixels, so the centre has
    // to be converted.
    const glm::vec2 from = engine::Canvas::CanvasToScreen(r.Center());
    engine::Input::InjectPointerDown(from);
    // Gives the press a frame of its own before the first move.
    n.RunFrames(1);
    // A quick swipe: 200 px in five frames flicks on to the next page.
    for (int i = 1; i <= 5; ++i) {
        // Moves left 40 px a frame, from 40 to 200, which leads to the page with the higher
        // number.
        engine::Input::InjectPointerMove(from - glm::vec2(40.0f * float(i), 0));
        n.RunFrames(1);
    }
    // Releases where the last move ended, so that the release adds no jump of its own.
    engine::Input::InjectPointerUp(from - glm::vec2(200, 0));
    n.RunFrames(1);
    n.RunSeconds(1.2);
    EXPECT_EQ(view->CurrentPage(), 2);
    EXPECT_EQ(board()->currSelectCount, 0) << "a drag that began on an ad chooses nothing";
}

} // namespace
