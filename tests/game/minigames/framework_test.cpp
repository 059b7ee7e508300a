// The life of a mini-game in the real nursery: selection by type (and the forced type), the
// banner, the tutorial layer, the shared result screen with its markers, and the end turned
// into the day's resume with the play count before the increment and the keys saved.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/day/day_manager.h"
#include "game/core/event_broker.h"
#include "game/core/player_object.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigame_manager.h"
#include "game/minigames/minigame_result_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using game::EventBroker;
using game::MiniGameType;

const std::string kResult = std::string(support::kMainCanvas) + "/MiniGameResultScreen";
const std::string kResultPanel = kResult + "/Base/Panel";
const std::string kTopBanner = std::string(support::kMainCanvas) + "/TopBanner";

// Saved values sit under the application identifier, so K("RockingChair.plays") gives the
// identifier, a dot and then that suffix. The tests read the store with the full key.
std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

// The fixture boots a nursery for the test and records the end and resume events in two vectors. A
// test starts a play through the broker, lets time run, closes the result and then compares the
// vectors with the saved keys and the objects on screen.
class MiniGameFramework : public testing::Test {
protected:
    void SetUp() override {
        n.Boot();
        n.WaitForFade();
        // The listeners are added after the boot and the fade, so nothing raised during those is
        // recorded. The tuple keeps the order of the event's arguments: std::get<3> is the play
        // count.
        EventBroker::Act_EndMiniGame.Add(this, [this](MiniGameType t, int loc, bool ok, int plays) { ends.emplace_back(t, loc, ok, plays); });
        EventBroker::Act_ResumeDay.Add(this, [this](MiniGameType t, bool ok) { resumes.emplace_back(t, ok); });
    }
    game::MinigameManager* manager() { return game::MinigameManager::Instance(); }
    game::MinigameBase* Game(MiniGameType t) { return manager()->GameOf(t); }
    // A rocking play left alone: 20 s of play, the result 0.5 s later.
    void PlayRockingUntouched() {
        EventBroker::CallAct_StartMiniGame(MiniGameType::RockingChair);
        // 20 s of play and the 0.5 s wait make 20.5 s, so 21 s leaves half a second to spare
        // before a test looks at the panel.
        n.RunSeconds(21);
    }
    // A failed ASSERT here returns from this helper and not from the calling test, so the checks
    // after a missed tap still run and fail as well.
    void Close() { ASSERT_TRUE(n.Tap(kResultPanel + "/Close")); }

    support::Nursery n;
    std::vector<std::tuple<MiniGameType, int, bool, int>> ends;
    std::vector<std::pair<MiniGameType, bool>> resumes;
};

TEST_F(MiniGameFramework, StartSelectsTheGameOfTheTypeAndHidesTheBanner) {
    ASSERT_TRUE(manager());
    EXPECT_EQ(manager()->allMinigameBase.size(), 4u);
    for (MiniGameType t : {MiniGameType::ShakingToy, MiniGameType::SpoonFeeding, MiniGameType::RockingChair, MiniGameType::BalloonBlow})
        EXPECT_FALSE(Game(t)->baseGO->ActiveSelf());
    EventBroker::CallAct_StartMiniGame(MiniGameType::SpoonFeeding);
    // The start has been raised by now; one frame lets the screen settle before visibility is
    // read.
    n.RunFrames(1);
    EXPECT_TRUE(Game(MiniGameType::SpoonFeeding)->isActive);
    EXPECT_TRUE(Game(MiniGameType::SpoonFeeding)->baseGO->ActiveInHierarchy());
    EXPECT_TRUE(Game(MiniGameType::SpoonFeeding)->isPlayedToday);
    EXPECT_TRUE(n.Visible(std::string(support::kMainCanvas) + "/SpoonFeedGameScreen/Base"));
    for (MiniGameType t : {MiniGameType::ShakingToy, MiniGameType::RockingChair, MiniGameType::BalloonBlow})
        EXPECT_FALSE(Game(t)->isActive);
    EXPECT_FALSE(n.Visible(kTopBanner));
    // A fresh store: the tutorial shows with its first step.
    EXPECT_TRUE(n.Visible(std::string(support::kMainCanvas) + "/SpoonFeedGameScreen/Base/Tutorial/Step1"));
    EXPECT_FALSE(n.Visible(std::string(support::kMainCanvas) + "/SpoonFeedGameScreen/Base/Tutorial/Step2"));
}

TEST_F(MiniGameFramework, TheForcedTypeIsPlayedAndReportedWhateverWasChosen) {
    // The force must be set before the start event, because the game is picked while that event is
    // being raised: the checks after the call run no frame in between.
    manager()->forceSetMiniGame = true;
    manager()->forceMiniGameType = MiniGameType::RockingChair;
    EventBroker::CallAct_StartMiniGame(MiniGameType::SpoonFeeding);
    EXPECT_FALSE(Game(MiniGameType::SpoonFeeding)->isActive);
    EXPECT_TRUE(Game(MiniGameType::RockingChair)->isActive);
    // This is long enough for the rocking chair, while a spoon feeding play lasts 100 s. A result
    // to close after 21 s is a further sign that the forced game ran.
    n.RunSeconds(21);
    Close();
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].first, MiniGameType::RockingChair);
}

TEST_F(MiniGameFramework, ClosingTheResultEndsThePlayAndResumesTheDay) {
    PlayRockingUntouched();
    ASSERT_TRUE(n.Visible(kResultPanel));
    EXPECT_EQ(n.Label(kResultPanel + "/Day"), "DAY 1");
    EXPECT_EQ(n.Label(kResultPanel + "/Score"), "Poor");
    EXPECT_EQ(n.Label(kResultPanel + "/Detail"), "Horse Chair Complete");
    // Showing the result does not end the play. The end event waits for the close, so both vectors
    // are filled by the tap that follows.
    EXPECT_TRUE(ends.empty());
    Close();
    EXPECT_FALSE(n.Visible(kResultPanel));
    // The first ever play of a type sends 0 and stores 1; the day resumes inside the end event.
    ASSERT_EQ(ends.size(), 1u);
    // The third field is false because a play left alone scored "Poor". The last is the play count
    // as it was before this play was added.
    EXPECT_EQ(ends[0], std::make_tuple(MiniGameType::RockingChair, 2, false, 0));
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0], std::make_pair(MiniGameType::RockingChair, false));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(K("RockingChair.plays"), -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(K("RockingChair.tutorial"), -1), 1);
    EXPECT_TRUE(n.Visible(kTopBanner));
    EXPECT_FALSE(Game(MiniGameType::RockingChair)->baseGO->ActiveSelf());
    EXPECT_FALSE(n.Visible(std::string(support::kMainCanvas) + "/RockingChairMiniGameScreen/Base"));

    // The tutorial never shows again, although the taught swing was never done.
    PlayRockingUntouched();
    EXPECT_FALSE(n.Visible(std::string(support::kMainCanvas) + "/RockingChairMiniGameScreen/Base/Tutorial"));
    Close();
    ASSERT_EQ(ends.size(), 2u);
    // The count sent trails the count stored by one: the second play sends 1 and leaves 2 in the
    // store.
    EXPECT_EQ(std::get<3>(ends[1]), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(K("RockingChair.plays"), -1), 2);
}

TEST_F(MiniGameFramework, SavedPlaysAndTutorialAreReadAtTheNextStart) {
    PlayRockingUntouched();
    Close();
    n.Restart();
    n.Boot();
    // The manager and its games are looked up again after the restart, so the values checked
    // belong to the newly booted nursery and must have come from the store.
    game::MinigameBase* rocking = game::MinigameManager::Instance()->GameOf(MiniGameType::RockingChair);
    EXPECT_EQ(rocking->playCount, 1);
    EXPECT_TRUE(rocking->isTutorialPlayed);
    // The tutorial flag is kept per type: playing the rocking chair leaves the spoon feeding
    // tutorial still to be shown.
    EXPECT_FALSE(game::MinigameManager::Instance()->GameOf(MiniGameType::SpoonFeeding)->isTutorialPlayed);
}

TEST_F(MiniGameFramework, ASecondCloseOfTheSameResultEndsNothingMore) {
    PlayRockingUntouched();
    // Calling the method directly reaches it even when the panel is already hidden, as it is for
    // the second call.
    game::MiniGameResultScreen::Instance()->CloseResultScreen();
    game::MiniGameResultScreen::Instance()->CloseResultScreen();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(resumes.size(), 1u);
}

TEST_F(MiniGameFramework, DayCountUpClearsPlayedToday) {
    PlayRockingUntouched();
    Close();
    // The flag outlasts the close of the result; it takes the day count event to clear it.
    EXPECT_TRUE(Game(MiniGameType::RockingChair)->isPlayedToday);
    EventBroker::CallAct_DayCountUp();
    EXPECT_FALSE(Game(MiniGameType::RockingChair)->isPlayedToday);
}

TEST_F(MiniGameFramework, OneMarkerPerBabyWithTicksForTheNeedsMet) {
    game::DayManager* day = game::DayManager::Instance();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* o = n.scene.CreateObject("Baby" + std::to_string(i), day->actorParent);
        day->allActors.push_back(o->AddComponent<game::PlayerObject>());
    }
    // One baby still waits besides the one just played: two needs are met.
    day->activeActors = {day->allActors[1]};
    PlayRockingUntouched();
    const float xs[] = {-22, 0, 22};
    // The loop goes one past the three babies to check that a marker without a baby stays hidden.
    // The other three stand 22 apart, centred on 0.
    for (int k = 0; k < 4; ++k) {
        const std::string marker = kResultPanel + "/Markers/Marker" + std::to_string(k);
        if (k == 3) {
            EXPECT_FALSE(n.Visible(marker));
            continue;
        }
        ASSERT_TRUE(n.Visible(marker));
        const auto* rt = n.Find(marker)->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, xs[k]);
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -7.5f);
        EXPECT_EQ(n.Visible(marker + "/Tick"), k < 2) << k;
    }
    // With all 3 babies still active the difference is 0, so the flag alone decides: false gives 0
    // and true gives 1.
    EXPECT_EQ(game::MiniGameResultScreen::MetNeeds(3, 3, false), 0);
    EXPECT_EQ(game::MiniGameResultScreen::MetNeeds(3, 3, true), 1);
}

TEST_F(MiniGameFramework, TheResultOfAGameTheBabyDidNotNeedSaysSo) {
    game::DayManager* day = game::DayManager::Instance();
    engine::GameObject* o = n.scene.CreateObject("Baby", day->actorParent);
    auto* baby = o->AddComponent<game::PlayerObject>();
    day->allActors = {baby};
    day->activeActors = {baby};
    day->currActor = baby;
    // The game played is the rocking chair both times and just the baby's need changes. A need for
    // spoon feeding brings up the wrong care note, and a need for the rocking chair does not.
    const struct { MiniGameType need; bool wrong; } cases[] = {{MiniGameType::SpoonFeeding, true}, {MiniGameType::RockingChair, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.need));
        baby->actorIssueType = c.need;
        PlayRockingUntouched();
        ASSERT_TRUE(n.Visible(kResultPanel));
        EXPECT_EQ(n.Visible(kResultPanel + "/WrongCare"), c.wrong);
        EXPECT_FALSE(n.Label(kResultPanel + "/Score").empty()) << "the verdict stays as it is";
        n.RunSeconds(0.2);
        Close();
        // Closing resumes the day, so the current baby is set again for the next case to be judged
        // against the same one.
        day->currActor = baby;
    }
}

} // namespace
