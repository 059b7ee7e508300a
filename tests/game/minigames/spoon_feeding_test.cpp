// Spoon feeding played with a finger: drags in the plane facing the camera, releases at the
// mouth or away from it, the spoons counting down, the verdicts, and 100 s of play.
#include "play_fixture.h"

#include "game/minigames/spoon_feeding/spoon_feed_level.h"
#include "game/minigames/spoon_feeding/spoon_feed_minigame.h"

namespace {

using game::MiniGameType;
using game::SpoonFeedMiniGame;

const std::string kFeeds = std::string(support::kMainCanvas) + "/SpoonFeedGameScreen/Base/FeedsPanel/Feeds";

class SpoonFeeding : public minigame_test::Play {
protected:
    SpoonFeedMiniGame* game = nullptr;
    void SetUp() override {
        Play::SetUp();
        game = Start<SpoonFeedMiniGame>(MiniGameType::SpoonFeeding);
        ASSERT_TRUE(game && game->currLevel);
    }
    glm::vec3 Mouth() const { return game->currLevel->refObj->Position(); }
    // Picks the spoon up where it lies, drags it to `to` over a few frames and lets go there;
    // then waits for the spoon to travel and snap back.
    void Feed(glm::vec2 to) {
        const glm::vec3 spoon = game->spoonTrans->Position();
        PressOn(game->spoonTrans->gameObject(), spoon);
        const glm::vec2 from = ScreenOf(spoon);
        for (int i = 1; i <= 5; ++i) MoveTo(from + (to - from) * (float(i) / 5.0f));
        Release(to);
        n.RunSeconds(1.6);
    }
    glm::vec2 AtMouth() const { return ScreenOf(Mouth()); }
    glm::vec2 AwayFromMouth() const { return ScreenOf(Mouth()) + glm::vec2(0, -150); }
};

TEST_F(SpoonFeeding, TheSpoonFollowsTheFingerInThePlaneFacingTheCamera) {
    const glm::vec3 start = game->spoonTrans->Position();
    PressOn(game->spoonTrans->gameObject(), start);
    MoveTo(ScreenOf(start) + glm::vec2(-60, 80), 2);
    const glm::vec3 now = game->spoonTrans->Position();
    const int axis = int(game->currLevel->currCamAxis);
    EXPECT_FLOAT_EQ(now[axis], start[axis]);
    EXPECT_GT(glm::distance(now, start), 0.05f);
    // Step 2 of the tutorial once the spoon moves.
    EXPECT_TRUE(n.Visible(std::string(support::kMainCanvas) + "/SpoonFeedGameScreen/Base/Tutorial/Step2"));
}

TEST_F(SpoonFeeding, EveryReleaseSpendsASpoonAndOnlyOnesAtTheMouthHit) {
    const int max = game->currLevel->maxSpoon;
    EXPECT_EQ(n.Label(kFeeds), "FEED : " + std::to_string(max));
    Feed(AtMouth());
    EXPECT_EQ(game->currLevel->completedNum, 1);
    EXPECT_EQ(n.Label(kFeeds), "FEED : " + std::to_string(max - 1));
    Feed(AwayFromMouth());
    EXPECT_EQ(game->currLevel->completedNum, 1);
    EXPECT_EQ(game->currLevel->totalSpoons, 2);
    EXPECT_EQ(n.Label(kFeeds), "FEED : " + std::to_string(max - 2));
    // The spoon is back at its start for the next one.
    EXPECT_LT(glm::distance(game->spoonTrans->Position(), game->initSpoonPos), 1e-4f);
    EXPECT_FALSE(ResultShown());
}

TEST_F(SpoonFeeding, AGrabWhileTheSpoonWaitsToComeBackTakesIt) {
    // A steady rhythm: each feed is picked up as soon as the last one has landed, before the
    // spoon would come back by itself.
    const glm::vec2 rest = ScreenOf(game->initSpoonPos);
    for (int feed = 1; feed <= 2; ++feed) {
        SCOPED_TRACE(feed);
        engine::Input::InjectPointerDown(rest);
        n.RunFrames(1);
        EXPECT_TRUE(game->isSpoonSelected) << "the press takes the spoon";
        for (int i = 1; i <= 5; ++i) MoveTo(rest + (AtMouth() - rest) * (float(i) / 5.0f));
        Release(AtMouth());
        n.RunSeconds(0.6);  // landed at the mouth; it would come back 1.35 s later
        EXPECT_EQ(game->currLevel->completedNum, feed);
    }
}

TEST_F(SpoonFeeding, AllSpoonsAtTheMouthArePerfect) {
    const int max = game->currLevel->maxSpoon;
    for (int i = 0; i < max; ++i) Feed(AtMouth());
    EXPECT_TRUE(n.log.Contains("all spoon completed completed"));
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Verdict(), "Perfect");
    EXPECT_EQ(Detail(), std::to_string(max) + " Feeds Complete");
    EXPECT_EQ(n.Label(kFeeds), "FEED : 0");
    EXPECT_TRUE(game->isCorrectPlay);
}

TEST_F(SpoonFeeding, MostlyMissedIsPoorAndTheReplayStartsAfresh) {
    const int max = game->currLevel->maxSpoon;
    for (int i = 0; i < max; ++i) Feed(AwayFromMouth());
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Verdict(), "Poor");
    EXPECT_EQ(Detail(), "0 Feeds Complete");
    EXPECT_FALSE(game->isCorrectPlay);
    ASSERT_TRUE(n.Tap(minigame_test::kResultPanel + "/Close"));
    game::EventBroker::CallAct_StartMiniGame(MiniGameType::SpoonFeeding);
    EXPECT_EQ(game->currLevel->totalSpoons, 0);
    EXPECT_EQ(game->currLevel->completedNum, 0);
    EXPECT_EQ(n.Label(kFeeds), "FEED : " + std::to_string(game->currLevel->maxSpoon));
}

TEST_F(SpoonFeeding, TimeRunsOutAfterAHundredSecondsWithTheHitsSoFar) {
    Feed(AtMouth());
    n.RunSeconds(97);  // about 98.6 s played
    EXPECT_TRUE(game->isActive);
    EXPECT_FALSE(ResultShown());
    n.RunSeconds(2.5);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Detail(), "1 Feeds Complete");
    EXPECT_EQ(Verdict(), game->currLevel->maxSpoon <= 2 ? "Average" : "Poor");
}

TEST_F(SpoonFeeding, AFingerThatWandersOffAndASecondFingerStillDeliverOneSpoon) {
    const glm::vec3 spoon = game->spoonTrans->Position();
    PressOn(game->spoonTrans->gameObject(), spoon);
    MoveTo({2, 2}, 3);  // to the corner of the screen, far from the spoon
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, {300, 300});
    n.RunFrames(2);
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, {300, 300});
    n.RunFrames(1);
    EXPECT_EQ(game->currLevel->totalSpoons, 0);
    Release({2, 2});
    n.RunSeconds(1.6);
    EXPECT_EQ(game->currLevel->totalSpoons, 1);
    EXPECT_EQ(game->currLevel->completedNum, 0);
    // A tap on nothing, a press away from the spoon, moves nothing.
    engine::Input::InjectPointerDown({100, 700});
    n.RunFrames(1);
    MoveTo({150, 650}, 2);
    Release({150, 650});
    n.RunSeconds(1.6);
    EXPECT_EQ(game->currLevel->totalSpoons, 1);
    EXPECT_LT(glm::distance(game->spoonTrans->Position(), game->initSpoonPos), 1e-4f);
}

TEST_F(SpoonFeeding, TheBackKeyMidGameLeavesThePlayGoing) {
    const glm::vec3 spoon = game->spoonTrans->Position();
    PressOn(game->spoonTrans->gameObject(), spoon);
    MoveTo(AtMouth(), 2);
    engine::Input::InjectBackKey();
    n.RunFrames(2);
    EXPECT_TRUE(game->isActive);
    // The exit prompt may open over the game; the spoon in hand is still delivered.
    Release(AtMouth());
    n.RunSeconds(1.6);
    EXPECT_EQ(game->currLevel->completedNum, 1);
    EXPECT_TRUE(game->isActive);
    if (game::TouchScript::isPopupPresent) {
        engine::Input::InjectBackKey();  // closes the prompt
        n.RunFrames(2);
    }
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    Feed(AtMouth());
    EXPECT_EQ(game->currLevel->completedNum, 2);
}

} // namespace
