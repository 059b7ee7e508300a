// Whole days in the real nursery, played by injected touches: the board, the choice, a need, a
// tap on the crying baby, the two-choice menu, the care game played out and closed, the pay, the
// next need, the day's end, the level-up screen, "Go" and the next day's board. Then the wrong
// action (a cry and the menu again with the right action alone), a need left to lapse, and taps
// the day ignores.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/classified/classified_screen.h"
#include "game/core/action_menu_object.h"
#include "game/day/day_manager.h"
#include "game/day/day_screen.h"
#include "game/core/event_broker.h"
#include "game/day/game_play_manager.h"
#include "game/core/player_object.h"
#include "game/input/touch_script.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigame_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::DayManager;
using game::MiniGameType;
using game::PlayerObject;

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }
const std::string kMenu = std::string(support::kDayScreen) + "/Menu";
const std::string kResultClose = std::string(support::kMainCanvas) + "/MiniGameResultScreen/Base/Panel/Close";
const std::string kGo = std::string(support::kLevelUpPanel) + "/Go";

class DayLoop : public testing::Test {
protected:
    // A store on `savedDayCount` (-1: a fresh game), booted to the open board.
    void Open(int savedDayCount) {
        if (savedDayCount >= 0) {
            n.SaveReturningPlayer();
            n.SaveDaysPlayed(savedDayCount);
        }
        n.Boot();
        n.WaitForFade();
    }
    DayManager* day() { return DayManager::Instance(); }
    // The baby in need (at most one at a time), or null.
    PlayerObject* Crying() {
        PlayerObject* found = nullptr;
        for (PlayerObject* a : day()->allActors)
            if (a->isInAction) {
                EXPECT_EQ(found, nullptr) << "two babies in need at once";
                found = a;
            }
        return found;
    }
    // Runs frames until a baby cries; the seconds it took, or -1 within `limit`.
    double WaitForNeed(double limit) {
        for (int f = 0; f < int(limit * 60); ++f) {
            if (Crying()) return f / 60.0;
            n.RunFrames(1);
        }
        return Crying() ? limit : -1;
    }
    void TapBaby(PlayerObject* a) { n.TapBaby(a); }
    void TapEmptySpace() {
        engine::Input::InjectPointerDown({40, 500});
        n.RunFrames(1);
        engine::Input::InjectPointerUp({40, 500});
        n.RunFrames(1);
    }
    const game::ActionMenuObject* Button(const char* which) {
        return n.Find(kMenu + "/" + which)->GetComponent<game::ActionMenuObject>();
    }
    // The menu button that offers `type`, when it is shown.
    std::string MenuButtonFor(MiniGameType type) {
        for (const char* which : {"CorrectAction", "WrongAction"})
            if (n.Visible(kMenu + "/" + which) && Button(which)->thisType == type) return kMenu + "/" + which;
        return {};
    }
    // Plays the running care game out as an idle player would (the timed games run out; the
    // balloon game, which has no clock, is ended as its last pop ends it) and closes the result.
    void PlayOutAndClose(MiniGameType type) {
        game::MinigameBase* g = game::MinigameManager::Instance()->GameOf(type);
        ASSERT_TRUE(g && g->isActive) << game::MiniGameTypeName(type);
        if (type == MiniGameType::BalloonBlow) g->CalculateResult();
        for (int f = 0; f < 110 * 60 && !n.Visible(kResultClose); ++f) n.RunFrames(1);
        ASSERT_TRUE(n.Visible(kResultClose)) << "the result of " << game::MiniGameTypeName(type);
        n.RunSeconds(0.2);  // past the result screen's input gate
        ASSERT_TRUE(n.Tap(kResultClose));
    }
    // One need answered with the right action, played out; returns the baby.
    PlayerObject* CareForNextNeed() {
        EXPECT_GE(WaitForNeed(2.1), 0.0) << "a need within 1 to 2 s";
        PlayerObject* baby = Crying();
        if (!baby) return nullptr;
        TapBaby(baby);
        EXPECT_FALSE(day()->isInDayScreen);
        EXPECT_EQ(day()->CurrActor(), baby);
        const std::string right = MenuButtonFor(baby->actorIssueType);
        EXPECT_FALSE(right.empty()) << "the menu offers the need";
        if (right.empty()) return nullptr;
        EXPECT_TRUE(n.Tap(right));
        PlayOutAndClose(baby->actorIssueType);
        return baby;
    }

    support::Nursery n;
};

TEST_F(DayLoop, AWholeDayOfTwoBabiesFromTheBoardToTheNextDaysBoard) {
    Open(1);  // day 3: two babies
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_EQ(day()->allActors.size(), 2u);
    // Seated on two different seats, calm.
    EXPECT_NE(day()->allActors[0]->dayTrans, day()->allActors[1]->dayTrans);
    EXPECT_EQ(Crying(), nullptr);

    PlayerObject* first = CareForNextNeed();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isActivitySet);
    EXPECT_FALSE(first->isInAction);
    EXPECT_GE(first->finalCredit, int(first->creditLimit.x));
    EXPECT_LE(first->finalCredit, int(first->creditLimit.y));
    EXPECT_EQ(first->finalCredit, first->isCorrectPlay ? PlayerObject::MiddlePay(first->creditLimit) : first->finalCredit);
    EXPECT_EQ(day()->activeActors.size(), 1u);
    EXPECT_EQ(day()->miniGameCount, 1);

    PlayerObject* second = CareForNextNeed();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first) << "the baby cared for waits no more";
    n.RunSeconds(2.1);  // the last pause: nobody waits, the day ends
    ASSERT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/DayNo"), "Day 4");
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Activities"), "2 Activities Completed");
    EXPECT_EQ(n.store().GetInt(K("dayCount")), 2);
    const engine::Credit total = first->finalCredit + second->finalCredit;
    EXPECT_EQ(n.Label(std::string(support::kLevelUpPanel) + "/Total"), engine::ToDecimal(total));

    n.RunSeconds(0.2);
    ASSERT_TRUE(n.Tap(kGo));
    EXPECT_EQ(game::GamePlayManager::Instance()->m_playerCredit, 5000 + total);
    n.RunSeconds(1.1);
    EXPECT_TRUE(n.Visible(support::kBoard));
    EXPECT_EQ(n.Label(std::string(support::kBoard) + "/Masthead"), "DAY 4");
    EXPECT_EQ(game::ClassifiedScreen::Instance()->maxSelectCount, 3) << "the next day's allowance";
    EXPECT_TRUE(day()->allActors.empty());
    EXPECT_EQ(n.Find(support::kActors)->transform().ChildCount(), 0);
}

TEST_F(DayLoop, AWrongActionMakesTheBabyCryAndOffersTheRightOneAlone) {
    Open(0);
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_GE(WaitForNeed(2.1), 0.0);
    PlayerObject* baby = Crying();
    TapBaby(baby);
    ASSERT_TRUE(n.Visible(kMenu + "/WrongAction"));
    const MiniGameType wrong = Button("WrongAction")->thisType;
    ASSERT_NE(wrong, baby->actorIssueType);
    ASSERT_TRUE(n.Tap(kMenu + "/WrongAction"));
    PlayOutAndClose(wrong);

    EXPECT_EQ(day()->miniGameCount, 1);
    EXPECT_TRUE(baby->isInAction) << "the need is still open";
    EXPECT_EQ(baby->currEmotion, game::EmotionType::Cry);
    EXPECT_FALSE(baby->isActivitySet);
    EXPECT_EQ(day()->CurrActor(), baby);
    EXPECT_TRUE(n.Visible(kMenu + "/CorrectAction"));
    EXPECT_FALSE(n.Visible(kMenu + "/WrongAction")) << "the right action alone";
    EXPECT_EQ(Button("CorrectAction")->thisType, baby->actorIssueType);
    EXPECT_FALSE(day()->IsCallPending("SetRandomBehaviour")) << "no new need while the retry is open";

    ASSERT_TRUE(n.Tap(kMenu + "/CorrectAction"));
    PlayOutAndClose(baby->actorIssueType);
    EXPECT_TRUE(baby->isActivitySet);
    EXPECT_EQ(day()->miniGameCount, 2);
}

TEST_F(DayLoop, ANeedLeftAloneLapsesAfterFiveSecondsAndTheNextComesThreeToFiveLater) {
    Open(1);
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_GE(WaitForNeed(2.1), 0.0);
    PlayerObject* baby = Crying();
    n.RunSeconds(4.9);
    EXPECT_TRUE(baby->isInAction);
    EXPECT_FALSE(n.log.Contains(engine::LogLevel::Warning, "Penalise player for In Action"));
    n.RunSeconds(0.15);
    EXPECT_FALSE(baby->isInAction) << "the need lapsed";
    EXPECT_EQ(baby->currEmotion, game::EmotionType::Normal);
    EXPECT_EQ(n.log.Count("Penalise player for In Action"), 1);
    EXPECT_EQ(day()->activeActors.size(), 2u) << "a lapsed baby stays waiting";
    n.RunSeconds(2.9);
    EXPECT_EQ(Crying(), nullptr) << "not before 3 s";
    EXPECT_GE(WaitForNeed(2.2), 0.0) << "by 5 s";
}

// A need met within its 5 s: the time-out it scheduled comes later and must neither take away
// the next need nor close the day again.
TEST_F(DayLoop, ALateTimeOutOfAMetNeedIsHarmless) {
    Open(0);  // one baby
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_GE(WaitForNeed(2.1), 0.0);
    PlayerObject* baby = Crying();
    TapBaby(baby);
    ASSERT_FALSE(MenuButtonFor(baby->actorIssueType).empty());
    // The day resumes at once with the need met, as a quick correct play would hand it back,
    // well inside the need's 5 s.
    game::EventBroker::CallAct_ResumeDay(baby->actorIssueType, true);
    EXPECT_TRUE(baby->isActivitySet);
    EXPECT_EQ(baby->finalCredit, PlayerObject::MiddlePay(baby->creditLimit)) << "a correct play pays the middle";
    n.RunSeconds(2.1);
    ASSERT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    EXPECT_EQ(n.store().GetInt(K("dayCount")), 1);
    n.RunSeconds(6);  // past the old time-out and any pause it could have started
    EXPECT_FALSE(n.log.AnyContaining("Penalise player"));
    EXPECT_EQ(n.store().GetInt(K("dayCount")), 1) << "the day closed once";
}

TEST_F(DayLoop, TapsOnACalmBabyOnEmptySpaceOrWhileTheMenuIsUpAreIgnored) {
    Open(1);
    ASSERT_TRUE(n.ChooseBabies());
    PlayerObject* calm = day()->allActors[0];
    TapBaby(calm);
    TapEmptySpace();
    EXPECT_TRUE(day()->isInDayScreen);
    EXPECT_EQ(day()->CurrActor(), nullptr);
    EXPECT_FALSE(n.Visible(kMenu + "/CorrectAction"));
    ASSERT_GE(WaitForNeed(2.1), 0.0);
    PlayerObject* crying = Crying();
    PlayerObject* other = crying == day()->allActors[0] ? day()->allActors[1] : day()->allActors[0];
    TapBaby(other);
    EXPECT_EQ(day()->CurrActor(), nullptr) << "a baby without a need";
    TapBaby(crying);
    ASSERT_EQ(day()->CurrActor(), crying);
    const MiniGameType offered = Button("CorrectAction")->thisType;
    TapBaby(other);
    TapBaby(crying);
    EXPECT_EQ(day()->CurrActor(), crying);
    EXPECT_EQ(Button("CorrectAction")->thisType, offered) << "the open menu is left alone";
    EXPECT_TRUE(n.Visible(kMenu + "/WrongAction"));
}

// Two fingers on the crying baby open the menu once; a release lost under a pop-up taps nothing;
// the day still ends.
TEST_F(DayLoop, TwoFingersOrAReleaseLostUnderAPopUpAndTheDayStillEnds) {
    Open(0);
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_GE(WaitForNeed(2.1), 0.0);
    PlayerObject* baby = Crying();
    const auto* collider = baby->gameObject().GetComponentInChildren<engine::Collider>();
    const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(collider->transform().TransformPoint(collider->center));
    const glm::vec2 at{s.x, s.y};

    // A press on the baby whose release comes while a pop-up covers the stage.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    n.RunFrames(1);
    game::TouchScript::isPopupPresent = true;
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
    n.RunFrames(1);
    game::TouchScript::isPopupPresent = false;
    n.RunFrames(1);
    EXPECT_TRUE(day()->isInDayScreen) << "the lost release tapped nothing";
    EXPECT_EQ(day()->CurrActor(), nullptr);

    // Two fingers down on the baby and lifted together.
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, at + glm::vec2(4, 0));
    n.RunFrames(1);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, at + glm::vec2(4, 0));
    n.RunFrames(1);
    ASSERT_EQ(day()->CurrActor(), baby);
    EXPECT_EQ(n.log.Count("Unique type : " + std::string(game::MiniGameTypeName(Button("WrongAction")->thisType))), 1)
        << "the menu opened once";

    const std::string right = MenuButtonFor(baby->actorIssueType);
    ASSERT_TRUE(n.Tap(right));
    PlayOutAndClose(baby->actorIssueType);
    n.RunSeconds(2.1);
    EXPECT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base")) << "the day ends";
}

} // namespace
