// The first-day tutorial in the real nursery, played by injected touches: the hand over the first
// baby in need while the caretaker slides in, the hands over the menu once the baby is tapped,
// the end for good once an action is picked (saved), a tutorial left at step 1 starting again
// from step 0, "Back" and the back key hiding the overlay without losing the step, a lapsed need
// doing the same, and the overlay's content gone from the first day start after the end.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/day/day_manager.h"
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
const std::string kMenu = std::string(support::kDayScreen) + "/Menu";
std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

class Tutorial : public testing::Test {
protected:
    // A store whose tutorial was left at `savedStep`, or a fresh one (-1), booted to its first day.
    void StartDay(int savedStep = -1) {
        if (savedStep >= 0) {
            n.store().SetString(K("appVersion"), engine::Application::Version());
            n.store().SetInt("isFirstTime", 0);
            n.store().SetInt(K("TutorialState"), savedStep);
        }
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
    int Saved() { return n.store().GetInt(K("TutorialState"), 0); }
    glm::vec2 Anchored(const std::string& path) { return n.Find(path)->GetComponent<engine::RectTransform>()->anchoredPosition; }
    support::Nursery n;
};

TEST_F(Tutorial, WalksTheFirstCareThroughTwoStepsAndEndsForGood) {
    StartDay();
    EXPECT_TRUE(game::GlobalClass::isTutorialActive);
    EXPECT_FALSE(n.Visible(kStep0));
    game::PlayerObject* baby = WaitForNeed();
    ASSERT_TRUE(baby);
    EXPECT_TRUE(n.Visible(kStep0)) << "the hand over the crying baby";
    EXPECT_FALSE(n.Visible(kStep1));

    // The hand sits where the camera shows the baby, in its full-screen container.
    const glm::vec3 v = engine::Camera::Main()->WorldToViewportPoint(baby->transform().Position());
    const engine::Rect hands = n.Find(kStep0 + "/Hands")->GetComponent<engine::RectTransform>()->CanvasRect();
    const glm::vec2 hand = Anchored(kStep0 + "/Hands/Hand");
    EXPECT_NEAR(hand.x, (v.x - 0.5f) * hands.w, 0.5f);
    EXPECT_NEAR(hand.y, (v.y - 0.5f) * hands.h, 0.5f);
    EXPECT_NE(hand, glm::vec2(0.0f)) << "placed over the baby, not left in the middle";

    // The caretaker slides in from the edge; her speech bubble shows once she is there.
    const glm::vec2 from = Anchored(kStep0 + "/Nanny");
    EXPECT_FALSE(n.Visible(kStep0 + "/Bubble"));
    n.RunSeconds(0.5);
    EXPECT_GT(Anchored(kStep0 + "/Nanny").x, from.x);
    EXPECT_TRUE(n.Visible(kStep0 + "/Bubble"));

    n.TapBaby(baby);
    EXPECT_FALSE(n.Visible(kStep0));
    EXPECT_TRUE(n.Visible(kStep1)) << "the hands over the menu";
    EXPECT_TRUE(n.Visible(kStep1 + "/Hands/Left"));
    EXPECT_TRUE(n.Visible(kStep1 + "/Hands/Right"));
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(n.log.Count("tutorial complete | next State : 1"), 1);

    // A real press on the action: nothing of the overlay stands in its way.
    ASSERT_TRUE(n.Tap(kMenu + "/CorrectAction"));
    EXPECT_EQ(Saved(), 2);
    EXPECT_FALSE(game::GlobalClass::isTutorialActive);
    n.RunFrames(1);  // the overlay closes at the end of the frame
    EXPECT_FALSE(n.Visible(kOverlay + "/Base"));
    EXPECT_EQ(n.log.Count("tutorial complete | next State : 2"), 1);

    // The next day start finds the tutorial done and lets its overlay go, once.
    game::EventBroker::CallAct_DayCountUp();
    game::EventBroker::CallAct_StartDay({});
    EXPECT_EQ(n.Find(kOverlay + "/Base"), nullptr);
    EXPECT_TRUE(game::TutorialManager::Instance()->isDestroyed);
    game::EventBroker::CallAct_DayCountUp();
    game::EventBroker::CallAct_StartDay({});
    EXPECT_NE(n.Find(kOverlay), nullptr) << "the overlay itself stays; only its content went";
}

TEST_F(Tutorial, AGameLeftAfterTheBabyWasTappedStartsAgainFromStepZero) {
    StartDay();
    game::PlayerObject* baby = WaitForNeed();
    ASSERT_TRUE(baby);
    n.TapBaby(baby);
    ASSERT_EQ(Saved(), 1);

    n.Restart();  // the player quit with the menu open
    n.Boot();
    n.WaitForFade();
    EXPECT_EQ(game::TutorialManager::Instance()->currState, 1) << "loaded as saved";
    ASSERT_TRUE(n.ChooseBabies());
    EXPECT_EQ(game::TutorialManager::Instance()->currState, 0);
    EXPECT_TRUE(game::GlobalClass::isTutorialActive);
    baby = WaitForNeed();
    ASSERT_TRUE(baby);
    EXPECT_TRUE(n.Visible(kStep0));
    EXPECT_FALSE(n.Visible(kStep1));
    n.TapBaby(baby);
    EXPECT_EQ(Saved(), 1);
    EXPECT_TRUE(n.Visible(kStep1));
}

TEST_F(Tutorial, TheSavedStepDecidesWhetherTheDayRunsIt) {
    struct Case {
        int saved;
        bool runs;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{7, false}}) {
        SCOPED_TRACE("saved step " + std::to_string(c.saved));
        n.ResetProcess();
        n.store().DeleteAll();
        StartDay(c.saved);
        EXPECT_EQ(game::GlobalClass::isTutorialActive, c.runs);
        EXPECT_EQ(n.Find(kOverlay + "/Base") != nullptr, c.runs) << "a finished tutorial's content is destroyed";
        ASSERT_TRUE(WaitForNeed());
        if (c.runs) { EXPECT_TRUE(n.Visible(kStep0)); }
        EXPECT_EQ(Saved(), c.saved) << "a day start never writes the step";
    }
}

TEST_F(Tutorial, BackAndTheBackKeyHideTheOverlayAndTheStepComesBack) {
    StartDay();
    game::PlayerObject* baby = WaitForNeed();
    ASSERT_TRUE(baby);
    n.RunSeconds(0.2);  // the overlay takes input
    ASSERT_TRUE(n.Tap(kOverlay + "/Base/Back"));
    n.RunFrames(1);
    EXPECT_FALSE(n.Visible(kOverlay + "/Base"));
    EXPECT_TRUE(game::GlobalClass::isTutorialActive) << "the tutorial goes on";
    EXPECT_EQ(game::TutorialManager::Instance()->currState, 0);
    EXPECT_FALSE(n.log.AnyContaining("tutorial complete"));

    // The crying baby can still be tapped, and the overlay comes back with the menu step.
    n.TapBaby(baby);
    EXPECT_TRUE(n.Visible(kStep1));
    EXPECT_EQ(Saved(), 1);

    n.RunSeconds(0.2);
    engine::Input::InjectBackKey();
    n.RunFrames(2);
    EXPECT_FALSE(n.Visible(kOverlay + "/Base")) << "the device's back key does what \"Back\" does";
    EXPECT_EQ(Saved(), 1);
    EXPECT_TRUE(n.Visible(kMenu + "/CorrectAction")) << "the menu stays open";
    ASSERT_TRUE(n.Tap(kMenu + "/CorrectAction"));
    EXPECT_EQ(Saved(), 2);
    EXPECT_FALSE(game::GlobalClass::isTutorialActive);
}

TEST_F(Tutorial, ALapsedNeedHidesTheStepAndTheNextNeedShowsItAgain) {
    StartDay();
    ASSERT_TRUE(WaitForNeed());
    ASSERT_TRUE(n.Visible(kStep0));
    n.RunSeconds(5.1);
    EXPECT_FALSE(n.Visible(kOverlay + "/Base"));
    EXPECT_TRUE(game::GlobalClass::isTutorialActive);
    ASSERT_TRUE(WaitForNeed());
    EXPECT_TRUE(n.Visible(kStep0)) << "the same step again";
    EXPECT_EQ(Saved(), 0);
}

} // namespace
