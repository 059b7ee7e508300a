// A day in the real nursery played by injected touches, watched for its crowd and its pay
// labels: the waiting parents placed at the day's start on their markers, a wave from the parent
// of each baby paid, one "+<pay>$" label per payment over that baby, every label back in its
// pool and every parent back in theirs once the day has been counted up.
#include "e2e/daycare_e2e.h"
#include "support/day_play.h"

#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "game/day/day_manager.h"
#include "game/core/player_object.h"
#include "game/world/npc_pool.h"
#include "game/world/target_time_ui_pool.h"
#include "game/world/in_game_ui.h"
#include "game/world/npc_object.h"
#include "game/world/waiting_parents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using game::DayManager;
using game::PlayerObject;

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

class DayCrowd : public testing::Test {
protected:
    void SetUp() override {
        n.store().SetString(K("appVersion"), engine::Application::Version());
        n.store().SetInt("isFirstTime", 0);
        n.store().SetString(K("PlayerCredit"), "5000");
        n.store().SetInt(K("dayCount"), 1);  // day 3: two babies
        n.store().SetInt(K("TutorialState"), 2);
        n.Boot();
        n.WaitForFade();
        pool = game::TargetTimeUIPool::instance();
        play.onFrame = [this] {
            maxOut = std::max(maxOut, pool->InstanceCount() - pool->FreeCount());
            for (game::NpcObject* p : parents->Parents()) {
                const std::string& state = p->GetAnim()->CurrentStateName();
                if (state == "SitWave" || state == "StandWave") waved.insert(p);
            }
        };
        parents = n.scene.FindObjectOfTypeIncludingInactive<game::WaitingParents>();
    }
    DayManager* day() { return DayManager::Instance(); }
    void Frame() { play.Frame(); }
    std::vector<game::TargetTimeUI*> LabelsOut() {
        std::vector<game::TargetTimeUI*> all, out;
        n.Find(std::string(support::kMainCanvas) + "/PayLabels")->GetComponentsInChildren<game::TargetTimeUI>(all, false);
        for (auto* l : all)
            if (l->isVisible) out.push_back(l);
        return out;
    }

    support::Nursery n;
    support::DayPlay play{n};
    game::TargetTimeUIPool* pool = nullptr;
    game::WaitingParents* parents = nullptr;
    int maxOut = 0;
    std::set<game::NpcObject*> waved;  // parents seen in a wave
};

TEST_F(DayCrowd, EveryPaymentRaisesOneLabelOverItsBabyAndTheDayEndsWithEveryLabelAndParentBack) {
    ASSERT_TRUE(pool);
    ASSERT_TRUE(parents);
    const int labels = pool->InstanceCount();
    EXPECT_EQ(pool->FreeCount(), labels);
    EXPECT_TRUE(parents->Parents().empty()) << "nobody waits before the first day";

    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_EQ(day()->allActors.size(), 2u);
    ASSERT_EQ(parents->Parents().size(), 2u) << "two waiting parents for two babies";
    for (size_t i = 0; i < 2; ++i) {
        game::NpcObject* parent = parents->Parents()[i];
        EXPECT_TRUE(parent->isActive);
        EXPECT_TRUE(parent->gameObject().ActiveInHierarchy());
        EXPECT_EQ(parent->transform().Position(), parents->spots[i]->transform().Position()) << "on its marker";
        EXPECT_EQ(parent->isSit, parents->spots[i]->isSit);
    }

    std::vector<PlayerObject*> paid;
    for (int k = 0; k < 2; ++k) {
        PlayerObject* baby = play.PlayNextNeedToResult();
        ASSERT_TRUE(baby) << "payment " << k;
        EXPECT_EQ(pool->FreeCount(), labels) << "no label out before the pay";
        ASSERT_TRUE(n.Tap(support::kResultClose));
        paid.push_back(baby);
        // The pay has just been fixed: exactly one label rises, saying it in full.
        const auto out = LabelsOut();
        ASSERT_EQ(out.size(), 1u) << "payment " << k;
        EXPECT_EQ(out[0]->thisText->text(), "+" + engine::ToDecimal(baby->GetCredit()) + "$");
        EXPECT_EQ(pool->InstanceCount() - pool->FreeCount(), 1);
        // Over its own baby: the label's point is straight above the baby's head.
        const glm::vec3 head = baby->thisBodyRenderer->transform().Position();
        EXPECT_NEAR(out[0]->targetPos.x, head.x, 0.02f) << "the head sways a little";
        EXPECT_GT(out[0]->targetPos.y, head.y);
        // Its parent waves.
        const size_t index = size_t(std::find(day()->allActors.begin(), day()->allActors.end(), baby) - day()->allActors.begin());
        engine::Animator* anim = parents->Parents()[index % 2]->GetAnim();
        EXPECT_EQ(anim->RequestsFor("Wave").size(), 1u) << "the parent of baby " << index;
        // It rises over its baby and flies into the day's total (50 physics steps, 1 s), and is
        // handed back as it lands.
        for (int f = 0; f < 78; ++f) Frame();
        EXPECT_EQ(pool->FreeCount(), labels) << "payment " << k;
    }
    EXPECT_NE(paid[0], paid[1]);
    EXPECT_EQ(maxOut, 1) << "never two labels at once in this day";
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(parents->Parents()[i]->GetAnim()->RequestsFor("Wave").size(), 1u) << "one wave each";

    for (int f = 0; f < 126; ++f) Frame();  // the last pause: the day ends
    // A wave waits for an idle variant to finish, so the last one may come a little after the pay.
    EXPECT_EQ(waved.size(), 2u) << "each parent was seen waving";
    ASSERT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(support::kGo));
    n.RunSeconds(1.1);  // the count-up: the babies go home, and so do their parents
    EXPECT_TRUE(parents->Parents().empty());
    auto* manager = game::NPCPoolManager::Instance();
    for (game::NPCPool* p : manager->poolArray) EXPECT_EQ(p->FreeCount(), p->InstanceCount());
    EXPECT_EQ(pool->FreeCount(), labels);
    EXPECT_EQ(n.log.Count(" pool ran out of instances!"), 0);
}

TEST_F(DayCrowd, ABubbleFollowsTheBabyInNeedUntilItIsTapped) {
    auto* marker = n.scene.FindObjectOfTypeIncludingInactive<game::InGameUI>();
    ASSERT_TRUE(marker);
    ASSERT_TRUE(n.ChooseBabies());
    play.Frame();
    EXPECT_FALSE(marker->baseObj->ActiveInHierarchy()) << "nobody cries yet";
    PlayerObject* baby = play.WaitForNeed(5.0);
    ASSERT_TRUE(baby);
    play.Frame();
    EXPECT_TRUE(marker->baseObj->ActiveInHierarchy());
    const glm::vec3 head = baby->thisBodyRenderer->transform().Position();
    EXPECT_NEAR(marker->targetPos.x, head.x, 0.02f) << "over the crying baby";
    EXPECT_GT(marker->targetPos.y, head.y);
    play.TapBaby(baby);
    EXPECT_FALSE(marker->baseObj->ActiveInHierarchy()) << "answered: the menu is up";
}

// The binary's own player, narrated: each day's pay labels are said once each, one per baby
// paid, and add up to the day's pay on its "day <n>:" line.
class NarratedDays : public e2e::Daycare {};

TEST_F(NarratedDays, EveryPaymentIsSaidOnceAsItsPayLabel) {
    const support::ProcessResult r = support::RunDaycare(
        {"--headless", "--data-dir", Data(), "--seed", "5", "--autoplay", "--days", "4", "--skill", "random", "--narrate"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    static const std::regex label(R"(^\[say\] [0-9.]+ MainCanvas/PayLabels/PayLabel/Pay \| \+(\d+)\$$)");
    static const std::regex day(R"(^day (\d+): babies (\d+), activities \d+, paid (\d+), .*$)");
    std::vector<long long> said;
    int days = 0;
    for (const std::string& line : e2e::Lines(r.out)) {
        std::smatch m;
        if (std::regex_match(line, m, label)) {
            said.push_back(std::stoll(m[1]));
        } else if (std::regex_match(line, m, day)) {
            ++days;
            EXPECT_EQ(int(said.size()), std::stoi(m[2])) << line << ": one label per baby paid";
            long long sum = 0;
            for (long long pay : said) sum += pay;
            EXPECT_EQ(sum, std::stoll(m[3])) << line;
            said.clear();
        }
    }
    EXPECT_EQ(days, 4) << r.out;
}

} // namespace
