// Start-up: the screen-shape flag, the text-to-flag conversion, the order in which the day
// count-up reaches its listeners, and the accessors' fall-back search.
#include "harness/nursery.h"

#include "engine/core/input.h"
#include "game/day/day_manager.h"
#include "game/core/event_broker.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/day/main_director.h"
#include "game/economy/reward_notifier.h"
#include "game/ui/top_banner_ui.h"
#include "game/services/ads_manager.h"
#include "game/ui/preloader_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::EventBroker;
using game::GlobalClass;

struct ScreenShape {
    int width, height;
    bool wide;
};

void PrintTo(const ScreenShape& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class IsWide : public testing::TestWithParam<ScreenShape> {};

TEST_P(IsWide, IsSetAtCreationOfTheDirectorFromHeightOverWidth) {
    support::Harness h;
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    h.scene.Load([](engine::Scene& s) { s.CreateObject("Director")->AddComponent<game::MainDirector>(); });
    EXPECT_EQ(GlobalClass::isWide, GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Shapes, IsWide,
                         testing::Values(ScreenShape{1080, 1920, false},  // 1.78
                                         ScreenShape{1440, 2000, true},   // 1.39
                                         ScreenShape{1000, 1500, false},  // exactly 1.5
                                         ScreenShape{1440, 2160, false},  // exactly 1.5
                                         ScreenShape{1000, 1499, true},
                                         ScreenShape{540, 960, false}));

TEST(ToBool, TrueOnlyForThreeSpellings) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true},   {"True", true},    {"TRUE", true},  {"tRue", false}, {" true", false},
        {"true ", false}, {"", false},       {"1", false},    {"yes", false},  {"false", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(GlobalClass::ToBool(text), expected) << '"' << text << '"';
}

class StartUp : public testing::Test {
protected:
    support::Nursery n;
};

// The game play manager's listener comes first, and the classified board it opens is raised and
// handled completely before the day manager's listener has cleared the day.
TEST_F(StartUp, DayCountUpReachesTheGamePlayManagerFirstAndOpensTheBoardInsideIt) {
    n.Boot();
    auto* day = game::DayManager::Instance();
    auto* notifier = game::RewardNotifier::Instance();
    ASSERT_TRUE(day && notifier);
    n.scene.CreateObject("Baby", day->actorParent);
    notifier->creditBonus = 7;

    std::vector<std::string> calls;
    int dayAtBoard = -1, bonusAtBoard = -1, actorsAtBoard = -1;
    EventBroker::Act_StartClassifieds.Add(&calls, [&](int d) {
        calls.push_back("classifieds");
        dayAtBoard = d;
        bonusAtBoard = notifier->creditBonus;
        actorsAtBoard = day->actorParent->ChildCount();
    });
    EventBroker::Act_DayCountUp.Add(&calls, [&] {
        calls.push_back("last listener");
        EXPECT_EQ(day->actorParent->ChildCount(), 0) << "the day manager runs before a listener added after it";
        EXPECT_EQ(notifier->creditBonus, 0);
    });

    EventBroker::CallAct_DayCountUp();
    EXPECT_EQ(calls, (std::vector<std::string>{"classifieds", "last listener"}));
    EXPECT_EQ(dayAtBoard, 0);
    EXPECT_EQ(bonusAtBoard, 7) << "the reward notifier had already run";
    EXPECT_EQ(actorsAtBoard, 1) << "the day manager had not run yet";
}

// Classes that register when first started, and the two that never register, are found by a
// search of the scene when asked before that, and the found component is kept.
TEST_F(StartUp, AccessorsAskedBeforeRegistrationFindTheSceneComponent) {
    n.Build();
    ASSERT_FALSE(game::DayManager::HasInstance());
    ASSERT_FALSE(game::ScoreManager::HasInstance());
    ASSERT_FALSE(game::AdsManager::HasInstance());
    ASSERT_FALSE(game::PreloaderScreen::HasInstance());
    ASSERT_FALSE(game::TopBannerUI::HasInstance());

    EXPECT_EQ(game::DayManager::Instance(), n.Find("Stage")->GetComponent<game::DayManager>());
    EXPECT_EQ(game::ScoreManager::Instance(), n.Find("Managers")->GetComponent<game::ScoreManager>());
    EXPECT_EQ(game::AdsManager::Instance(), n.Find("Managers")->GetComponent<game::AdsManager>());
    EXPECT_EQ(game::PreloaderScreen::instance(), n.Find(support::kPreloader)->GetComponent<game::PreloaderScreen>());
    EXPECT_NE(game::TopBannerUI::Instance(), nullptr);
    EXPECT_TRUE(game::DayManager::HasInstance());
    EXPECT_TRUE(game::ScoreManager::HasInstance());
    EXPECT_TRUE(game::AdsManager::HasInstance());
    EXPECT_TRUE(game::PreloaderScreen::HasInstance());
    EXPECT_TRUE(game::TopBannerUI::HasInstance());

    // Once started they register as themselves: still the same component.
    n.RunFrames(1);
    EXPECT_EQ(game::DayManager::Instance(), n.Find("Stage")->GetComponent<game::DayManager>());
}

} // namespace
