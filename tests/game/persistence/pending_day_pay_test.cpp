// A finished day's pay across quits and kills: saved with the day count in one flush, its
// level-up screen reopened as it was at the next start, and paid exactly once whenever the
// process dies.
#include "harness/nursery.h"

#include "engine/storage/player_prefs.h"
#include "game/day/day_manager.h"
#include "game/day/game_play_manager.h"
#include "game/core/player_object.h"
#include "game/persistence/save_keys.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using game::SaveKeys;

const std::string kGo = std::string(support::kLevelUpPanel) + "/Go";

// The day's three babies, paid 40, 55 and 45, after two mini-games.
void FinishADay(support::Nursery& n) {
    game::DayManager* day = game::DayManager::Instance();
    for (int credit : {40, 55, 45}) {
        auto* actor = n.scene.CreateObject("Baby" + std::to_string(credit), day->actorParent)->AddComponent<game::PlayerObject>();
        actor->finalCredit = credit;
        actor->isCorrectPlay = true;
        day->allActors.push_back(actor);
    }
    day->miniGameCount = 2;
    game::GamePlayManager::Instance()->OnDayComplete();
}

// A nursery over the store file at `path`, as a start of the game would have it.
void UseFile(support::Nursery& n, const std::string& path) {
    n.store_ = engine::SettingsStore::Open(path);
    engine::PlayerPrefs::Use(n.store_.get());
}

struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "daycare-pay-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

} // namespace

TEST(PendingDayPay, AStartOnAnUnpaidDayReopensItsLevelUpScreenAsItWasBeforeTheBoard) {
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    FinishADay(n);
    EXPECT_EQ(n.store().GetString(SaveKeys::Name("pendingDayPay")), "140");
    EXPECT_EQ(n.store().GetInt(SaveKeys::Name("dayCount")), 0);

    n.Restart();  // quit on the level-up screen
    n.Boot();
    EXPECT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    EXPECT_FALSE(n.Visible(support::kBoard)) << "the board waits for the pay";
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/DayNo"), "Day 2");
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Total"), "140");
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Activities"), "2 Activities Completed");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(n.Visible(std::string(support::kLevelUpPanel) + "/Markers/Marker" + std::to_string(i)), i < 3) << i;

    n.WaitForFade();
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kGo));
    EXPECT_EQ(game::GamePlayManager::Instance()->m_playerCredit, 5140);
    EXPECT_EQ(n.store().GetString(SaveKeys::Name("PlayerCredit")), "5140");
    EXPECT_FALSE(n.store().HasKey(SaveKeys::Name("pendingDayPay")));
    n.RunSeconds(1.2);
    EXPECT_TRUE(n.Visible(support::kBoard));

    n.Restart();
    n.Boot();
    EXPECT_FALSE(n.Visible(std::string(support::kLevelUp) + "/Base")) << "paid once, not again";
    EXPECT_EQ(game::GamePlayManager::Instance()->m_playerCredit, 5140);
}

// Kills at each step of the day's end, and at times spread over it: after the next start (and
// its payout, if it offers one) the day is either not finished at all or paid exactly once.
TEST(PendingDayPay, AKillAtAnyMomentPaysTheDayExactlyOnce) {
    for (int round = 0; round < 14; ++round) {
        Folder folder;
        const std::string path = folder.path + "/save.db";
        const int killAtStep = round < 4 ? round : -1;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            support::Nursery n;
            UseFile(n, path);
            auto step = [&](int s) {
                if (s == killAtStep) raise(SIGKILL);
            };
            n.Boot();
            n.WaitForFade();
            step(0);
            FinishADay(n);
            step(1);
            n.RunSeconds(0.2);
            n.Tap(kGo);
            step(2);
            n.RunSeconds(2);
            step(3);
            engine::PlayerPrefs::Save();
            _exit(0);
        }
        if (killAtStep < 0) {
            usleep(useconds_t(5000 + (round - 4) * 9000));
            kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        support::Nursery n;
        UseFile(n, path);
        n.Boot();
        n.WaitForFade();
        const bool offered = n.Visible(std::string(support::kLevelUp) + "/Base");
        if (offered) {
            n.RunSeconds(0.2);
            ASSERT_TRUE(n.Tap(kGo)) << "round " << round;
        }
        n.RunSeconds(1.2);
        const int dayCount = n.store().GetInt(SaveKeys::Name("dayCount"), -1);
        const std::string credits = n.store().GetString(SaveKeys::Name("PlayerCredit"));
        EXPECT_EQ(credits, dayCount == 0 ? "5140" : "5000") << "round " << round << ", step " << killAtStep
                                                              << (offered ? ", offered again" : "");
        EXPECT_FALSE(n.store().HasKey(SaveKeys::Name("pendingDayPay"))) << "round " << round;
        EXPECT_EQ(n.Visible(support::kBoard), true) << "round " << round;
    }
}
