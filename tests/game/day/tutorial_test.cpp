// The first-day tutorial in the real nursery: the hand over the first baby in need, the second
// step while the menu is open, the end for good once an action is picked (saved), a lapsed need
// hiding it without losing the step, and the overlay gone from the next day on.
#include "support/nursery.h"

#include "engine/core/application.h"
#include "engine/ui/rect_transform.h"
#include "game/core/day_manager.h"
#include "game/core/event_broker.h"
#include "game/core/global_class.h"
#include "game/core/player_object.h"
#include "game/ui/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kOverlay = "GuiController/MainCanvas/TutorialScreen";
const std::string kStep0 = kOverlay + "/Base/Step0";
const std::string kStep1 = kOverlay + "/Base/Step1";
std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

class Tutorial : public testing::Test {
protected:
    void SetUp() override {
        n.Boot();
        n.WaitForFade();
        ASSERT_TRUE(n.ChooseBabies());
    }
    game::PlayerObject* WaitForNeed() {
        for (int f = 0; f < 400; ++f) {
            for (game::PlayerObject* a : game::DayManager::Instance()->allActors)
                if (a->isInAction) return a;
            n.RunFrames(1);
        }
        return nullptr;
    }
    support::Nursery n;
};

TEST_F(Tutorial, WalksTheFirstCareThroughTwoStepsAndEndsForGood) {
    EXPECT_TRUE(game::GlobalClass::isTutorialActive);
    EXPECT_FALSE(n.Visible(kStep0));
    game::PlayerObject* baby = WaitForNeed();
    ASSERT_TRUE(baby);
    EXPECT_TRUE(n.Visible(kStep0)) << "the hand over the crying baby";
    EXPECT_FALSE(n.Visible(kStep1));
    EXPECT_NE(n.Find(kStep0 + "/Hands/Hand")->GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(0.0f))
        << "placed over the baby, not left in the middle";

    n.TapBaby(baby);
    EXPECT_FALSE(n.Visible(kStep0));
    EXPECT_TRUE(n.Visible(kStep1));
    EXPECT_EQ(n.store().GetInt(K("TutorialState")), 1);

    n.SimulateTap(std::string(support::kDayScreen) + "/Menu/CorrectAction");
    EXPECT_EQ(n.store().GetInt(K("TutorialState")), 2);
    EXPECT_FALSE(game::GlobalClass::isTutorialActive);
    n.RunFrames(1);  // the overlay closes at the end of the frame
    EXPECT_FALSE(n.Visible(kOverlay + "/Base"));
    EXPECT_EQ(n.log.Count("tutorial complete | next State : 2"), 1);

    // The next day start finds the tutorial done and lets its overlay go.
    game::EventBroker::CallAct_DayCountUp();
    game::EventBroker::CallAct_StartDay({});
    EXPECT_EQ(n.Find(kOverlay + "/Base"), nullptr);
    EXPECT_TRUE(game::TutorialManager::Instance()->isDestroyed);
}

TEST_F(Tutorial, ALapsedNeedHidesTheStepAndTheNextNeedShowsItAgain) {
    ASSERT_TRUE(WaitForNeed());
    ASSERT_TRUE(n.Visible(kStep0));
    n.RunSeconds(5.1);
    EXPECT_FALSE(n.Visible(kOverlay + "/Base"));
    EXPECT_TRUE(game::GlobalClass::isTutorialActive);
    ASSERT_TRUE(WaitForNeed());
    EXPECT_TRUE(n.Visible(kStep0)) << "the same step again";
}

} // namespace
