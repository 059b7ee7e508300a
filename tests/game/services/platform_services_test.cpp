// The games service, achievements, analytics and social start-up as the nursery uses them: the
// sign-in under the player's name, the day's pay reported and kept as the best days the credits
// show, and the social SDK's initialisation finishing on a later frame.
#include "harness/nursery.h"

#include "engine/services/games_service.h"
#include "engine/services/social_sdk.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/services/achievement_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/leader_board_manager.h"
#include "game/services/social_manager.h"
#include "game/ui/credits_screen.h"

#include <gtest/gtest.h>

namespace {

TEST(GamesServiceStart, TheSignInUsesThePlayersNameAndAnswersOnALaterFrame) {
    support::Nursery n;
    // Build creates the scene without running a frame, so the test can count frames: the first
    // asks for the sign-in, the second brings the answer.
    n.Build();
    n.RunFrames(1);  // the start steps: the sign-in is asked for
    EXPECT_EQ(engine::GamesService::SignIns(), 1);
    EXPECT_FALSE(engine::GamesService::IsSignedIn()) << "no answer inside the frame that asked";
    n.RunFrames(1);
    ASSERT_TRUE(engine::GamesService::IsSignedIn());
    EXPECT_EQ(engine::GamesService::UserName(), game::GlobalClass::PlayerName);
    EXPECT_TRUE(n.log.Contains("User Authenticated : " + game::GlobalClass::PlayerName)) << "\"player n\"";
    n.Boot();
    EXPECT_EQ(n.Dump(), support::FreshInstallDump()) << "a sign-in writes nothing to the save";
}

TEST(GamesServiceStart, TheDaysPayIsReportedAndKeptAsTheBestDays) {
    support::Nursery n;
    n.Boot();
    auto* gpm = game::GamePlayManager::Instance();
    // The pays are deliberately out of order: 150, 90, 400 has to end up as 400, 150, 90.
    for (const int pay : {150, 90, 400}) {
        // Set by hand in place of a played day; closing the level-up board reports this amount.
        gpm->m_levelUpCredit = pay;
        gpm->OnLevelUpClose(false);
        EXPECT_TRUE(n.log.Contains("Reporting score " + std::to_string(pay) + " on leaderboard example-board-1"));
        // The answer comes on a later frame, so each report is finished before the next is made.
        n.RunFrames(2);
    }
    EXPECT_EQ(n.log.Count("Reported score successfully"), 3);
    EXPECT_EQ(n.store().GetString("games.example-board-1.best"), "400,150,90");
    EXPECT_EQ(game::CreditsScreen::BestDaysLine(), "400  ·  150  ·  90");

    // After the restart the line has to come from the save rather than from memory.
    n.Restart();
    n.Boot();
    EXPECT_EQ(game::CreditsScreen::BestDaysLine(), "400  ·  150  ·  90") << "kept in the save";
}

TEST(GamesService, KeepsTheBestFiveAndRefusesBeforeASignIn) {
    support::Harness h;
    // The callbacks hold this vector by reference and run during RunFrames, so it has to outlive
    // those frames.
    std::vector<bool> answers;
    engine::GamesService::ReportScore(10, "board", [&](bool ok) { answers.push_back(ok); });
    engine::GamesService::SignIn(" ", [&](bool ok) { answers.push_back(ok); });
    h.RunFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "not signed in; a blank name";
    // A null callback is accepted by both calls: the answer is simply not passed on.
    engine::GamesService::SignIn("Ada", nullptr);
    h.RunFrames(2);
    // Sorted, the seven scores are 70, 70, 12, 9, 5, 3, 1. The equal 70s each keep a place, and 3
    // and 1 fall off the end of the five.
    for (const int64_t s : {5, 70, 3, 70, 9, 1, 12}) engine::GamesService::ReportScore(s, "board", nullptr);
    h.RunFrames(2);
    EXPECT_EQ(engine::GamesService::BestScores("board"), (std::vector<int64_t>{70, 70, 12, 9, 5}));
    EXPECT_TRUE(engine::GamesService::BestScores("other").empty());
    // Written straight into the store, which shows that BestScores reads the saved text anew. "x"
    // and the empty entry are dropped, while a negative number counts as readable.
    h.store().SetString("games.board.best", "8,x,,-2");
    EXPECT_EQ(engine::GamesService::BestScores("board"), (std::vector<int64_t>{8, -2})) << "unreadable entries skipped";
}

TEST(GamesServiceStart, ShowingABoardNeverSignsInAgainAndShowsNothing) {
    support::Nursery n;
    n.Boot();
    // Taken after the boot, which signs in by itself, so only a further sign-in would change it.
    const int signIns = engine::GamesService::SignIns();
    game::LeaderBoardManager::GetInstance()->ShowleaderBoard(2);
    n.RunFrames(2);
    EXPECT_EQ(engine::GamesService::SignIns(), signIns);
}

TEST(Achievements, TheLastOfAnIdWinsAndAnUnknownIdGivesAnEmptyDefinition) {
    support::Harness h;
    auto* a = h.scene.CreateObject("Achievements")->AddComponent<game::AchievementManager>();
    a->_achievementObj = {{"first", "First day", "k1"}, {"twice", "Early", "k2"}, {"twice", "Late", "k3"}};
    EXPECT_EQ(game::AchievementManager::instance(), a);
    EXPECT_EQ(a->GetAchievementFromName("twice").achievementName, "Late");
    // An unknown id is answered with empty fields and not with an error, so a caller has to check
    // for an empty id.
    const game::AchievementDefnition none = a->GetAchievementFromName("nobody");
    EXPECT_TRUE(none.achievementId.empty() && none.achievementName.empty() && none.unlockKey.empty());
    EXPECT_EQ(a->GetAchievementFromIndex(0).unlockKey, "k1");
}

TEST(SocialStart, InitialisesOnALaterFrameThenRecordsTheActivation) {
    support::Nursery n;
    n.Build();  // creation steps
    // The initialisation is asked for at creation, but the activation is recorded only once the
    // answer has come, two frames later.
    EXPECT_EQ(engine::SocialSdk::Inits(), 1);
    EXPECT_EQ(engine::SocialSdk::Activations(), 0);
    n.RunFrames(1);
    EXPECT_FALSE(engine::SocialSdk::IsInitialized()) << "not in the first frame";
    n.RunFrames(1);
    EXPECT_TRUE(engine::SocialSdk::IsInitialized());
    EXPECT_EQ(engine::SocialSdk::Activations(), 1);
    // A second creation finds the SDK initialised and only records an activation.
    n.scene.CreateObject("MoreSocial")->AddComponent<game::SocialManager>();
    EXPECT_EQ(engine::SocialSdk::Inits(), 1);
    EXPECT_EQ(engine::SocialSdk::Activations(), 2);
    EXPECT_TRUE(game::AnalyticsManager::Instance()) << "the analytics facade is in the scene";
}

TEST(SocialStart, AManagerGoneBeforeTheAnswerIsNotCalled) {
    support::Harness h;
    auto* o = h.scene.CreateObject("Social");
    o->AddComponent<game::SocialManager>();
    // Destroyed before any frame has run, so the SDK's answer finds its manager gone. The SDK
    // still finishes, but the activation that the manager would have recorded stays at 0.
    h.scene.Destroy(o);
    h.RunFrames(2);
    EXPECT_TRUE(engine::SocialSdk::IsInitialized());
    EXPECT_EQ(engine::SocialSdk::Activations(), 0);
}

} // namespace
