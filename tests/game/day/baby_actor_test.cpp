// The baby actors made from the real templates: pay, needs, seating (the floor pose on "Pos_4"),
// the horse, faces on the actor's own material and emotions that reset.
#include "harness/nursery.h"

#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/day/day_manager.h"
#include "game/day/game_play_manager.h"
#include "game/core/player_anim.h"
#include "game/core/player_object.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace {

using game::ActorAnimStates;
using game::EmotionType;
using game::PlayerObject;

// Creates babies from the actor prefabs of a booted game and checks them through their public
// state, the requests their Animator has recorded and the texture they are drawn with. A baby is
// made first, then given a pay range, a need, a seat or a saddle; poses and idle routines need
// frames to run before the animator's state can be read. The seating test at the end goes through
// the classified board instead, where the babies are created and seated by the game itself.
class BabyActor : public testing::Test {
protected:
    void SetUp() override { n.Boot(); }
    // Needs the booted managers for the prefab and the parent. The baby comes without a seat or a
    // pay range, so a test that needs one sets it.
    PlayerObject* Make(int def = 0) {
        auto* gpm = game::GamePlayManager::Instance();
        engine::GameObject* o = n.scene.Instantiate(*gpm->babyDefArray[size_t(def)]->actorPrefab, game::DayManager::Instance()->actorParent);
        return o->GetComponent<PlayerObject>();
    }
    engine::Transform* Seat(const std::string& name) { return &n.Find("Stage/Set/Seats/" + name)->transform(); }
    // Reads the material the renderer really draws with, so a face changed on one actor can be
    // told from a change to a shared material.
    static engine::TextureId Face(const PlayerObject* a) { return engine::Materials::Get(a->thisBodyRenderer->DrawnMaterial())->mainTexture; }
    static const engine::Animator* Anim(const PlayerObject* a) { return a->GetComponent<engine::Animator>(); }
    support::Nursery n;
};

TEST(BabyPay, ACorrectPlayPaysTheMiddleRoundedDown) {
    // 35 + 50 is 85 and its half 42.5, paid as 42. The ranges are floats, which hold whole numbers
    // exactly up to 2^24 = 16777216; the largest end here, 12000072, stays below that.
    const std::array<std::pair<glm::vec2, int>, 4> cases{{{{35, 50}, 42}, {{36, 51}, 43}, {{40, 60}, 50}, {{7000042, 12000072}, 9500057}}};
    for (const auto& [range, pay] : cases) EXPECT_EQ(PlayerObject::MiddlePay(range), pay) << range.x << "-" << range.y;
}

TEST_F(BabyActor, APoorPlayPaysAWholeAmountWithinTheRange) {
    PlayerObject* a = Make();
    a->creditLimit = {35, 50};
    std::set<long> seen;
    for (int i = 0; i < 400; ++i) {
        a->SetCredit(false);
        seen.insert(a->finalCredit.get_si());
        EXPECT_FALSE(a->isCorrectPlay);
    }
    // The set is sorted, so its first and last elements are the lowest and highest pay drawn. The
    // range holds 16 whole amounts, and 400 draws should meet at least 14 of them.
    EXPECT_GE(*seen.begin(), 35);
    EXPECT_LE(*seen.rbegin(), 50);
    EXPECT_GE(seen.size(), 14u) << "the draw spreads over the range";
    a->SetCredit(true);
    EXPECT_EQ(a->finalCredit, 42);
    EXPECT_TRUE(a->isCorrectPlay);
}

TEST_F(BabyActor, NeedsAreTheFourCareTypesEquallyOftenAndCry) {
    PlayerObject* a = Make();
    std::array<int, 5> counts{};
    for (int i = 0; i < 4000; ++i) {
        a->SetAction();
        // Indexed by the enum's value: 0 is Empty and 1 to 4 are the needs.
        counts[size_t(a->actorIssueType)] += 1;
    }
    EXPECT_EQ(counts[0], 0) << "Empty is never a need";
    // 4000 draws over four needs give 1000 each with a standard deviation of about 27, so 120
    // leaves room for more than four deviations.
    for (int t = 1; t <= 4; ++t) EXPECT_NEAR(counts[size_t(t)], 1000, 120) << t;
    EXPECT_TRUE(a->isInAction);
    EXPECT_EQ(a->currEmotion, EmotionType::Cry);
    EXPECT_EQ(Face(a), a->emotionArray[1]);
    EXPECT_TRUE(a->cryParticle[0]->IsPlaying() && a->cryParticle[1]->IsPlaying()) << "tears from both eyes";
    a->DisableAction();
    EXPECT_FALSE(a->isInAction);
    EXPECT_EQ(Face(a), a->emotionArray[0]);
    EXPECT_FALSE(a->cryParticle[0]->IsPlaying());
}

TEST_F(BabyActor, TheFloorSeatAsksForTheChairThenTheFloorPoseInOneStepAndIdlesOnTheFloor) {
    PlayerObject* a = Make();
    a->SetPos(Seat("Pos_4"));
    const auto poses = Anim(a)->RequestsFor("CharPose");
    // The order matters: the chair request (0) comes first and the floor request (1) has to win,
    // both in the same frame.
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].value, 0);
    EXPECT_EQ(poses[1].value, 1);
    EXPECT_EQ(poses[0].frame, poses[1].frame);
    EXPECT_EQ(a->GetAnim()->currAnimState, ActorAnimStates::Floor);
    EXPECT_EQ(a->transform().Position(), Seat("Pos_4")->Position());
    n.RunSeconds(8.5);  // one idle variant comes within 4 to 8 s
    EXPECT_FALSE(Anim(a)->RequestsFor("FloorAction").empty());
    EXPECT_TRUE(Anim(a)->RequestsFor("ChairAction").empty()) << "only the routine started last runs";
    // rfind with position 0 is a prefix test, so the floor pose and its idle variants both pass.
    EXPECT_EQ(Anim(a)->CurrentStateName(0).rfind("Floor", 0), 0u) << Anim(a)->CurrentStateName(0);
}

TEST_F(BabyActor, AChairSeatSitsInTheChairPose) {
    PlayerObject* a = Make();
    a->SetPos(Seat("Pos_2"));
    // Lets the chair pose settle and the one-frame request fall back to -1.
    n.RunFrames(30);
    EXPECT_EQ(a->GetAnim()->currAnimState, ActorAnimStates::Chair);
    EXPECT_EQ(Anim(a)->CurrentStateName(0), "Chair");
    EXPECT_EQ(Anim(a)->GetInteger("CharPose"), -1) << "the pose request lasts one frame";
}

TEST_F(BabyActor, TheHorseParentsTheBabyAndStopsTheIdleRoutine) {
    PlayerObject* a = Make();
    a->SetPos(Seat("Pos_1"));
    engine::Transform* saddle = &n.scene.CreateObject("Saddle")->transform();
    saddle->localPosition = {40, 0.6f, 0};
    a->SetMiniGamePos(saddle, ActorAnimStates::Horse);
    EXPECT_EQ(a->transform().Parent(), saddle);
    EXPECT_EQ(Anim(a)->RequestsFor("SetPlayerHorse").size(), 1u);
    // Longer than the 8 s an idle variant may take to come, so an empty list shows that the
    // routine was stopped and not merely late.
    n.RunSeconds(9);
    EXPECT_TRUE(Anim(a)->RequestsFor("ChairAction").empty()) << "no idle routine while riding";
    EXPECT_EQ(Anim(a)->CurrentStateName(0), "Horse");
    a->ReturnToDayPos();
    EXPECT_EQ(a->transform().Parent(), game::DayManager::Instance()->actorParent);
}

TEST_F(BabyActor, BackFromTheHorseTheBabySitsInItsChairEvenAfterTheRideAskedForTheHorseAgain) {
    // The rocking game asks for the horse pose again whenever the baby calms down; a request
    // made while already riding must not pull the baby back onto the horse in its chair.
    PlayerObject* a = Make();
    a->SetPos(Seat("Pos_1"));
    engine::Transform* saddle = &n.scene.CreateObject("Saddle")->transform();
    saddle->localPosition = {40, 0.6f, 0};
    a->SetMiniGamePos(saddle, ActorAnimStates::Horse);
    // Gives the animator time to take up the first request, so that the second arrives during the
    // ride.
    n.RunFrames(5);
    a->SetMiniGamePos(saddle, ActorAnimStates::Horse);
    n.RunFrames(5);
    a->ReturnToDayPos();
    n.RunSeconds(2);
    EXPECT_EQ(Anim(a)->CurrentStateName(0), "Chair");
}

TEST_F(BabyActor, ACryingBabyChangesOnlyItsOwnFace) {
    PlayerObject* a = Make(0);
    PlayerObject* b = Make(0);
    a->SetEmotion(EmotionType::Cry, false, 2);
    EXPECT_EQ(Face(a), a->emotionArray[1]);
    EXPECT_EQ(Face(b), b->emotionArray[0]) << "the other baby of the same template keeps its face";
    // The two arrays are ordered differently: Cry is face 1 but particle effect 3, and Sad is face
    // 3 but effect 2.
    EXPECT_TRUE(a->thisEmotion[3]->IsPlaying());
    EXPECT_FALSE(b->thisEmotion[3]->IsPlaying());
}

TEST_F(BabyActor, ASadFaceAskedToResetReturnsToNormalAfterItsTime) {
    PlayerObject* a = Make();
    a->SetEmotion(EmotionType::Sad, true, 1.5f);
    EXPECT_EQ(Face(a), a->emotionArray[3]);
    EXPECT_TRUE(a->thisEmotion[2]->IsPlaying());
    // Looks shortly before and shortly after the 1.5 s: at 1.4 s the face must still be sad, at
    // 1.6 s normal again.
    n.RunSeconds(1.4);
    EXPECT_EQ(a->currEmotion, EmotionType::Sad);
    n.RunSeconds(0.2);
    EXPECT_EQ(a->currEmotion, EmotionType::Normal);
    EXPECT_EQ(Face(a), a->emotionArray[0]);
    EXPECT_FALSE(a->thisEmotion[2]->IsPlaying());
}

} // namespace

namespace {

// Babies made and seated inside a frame (the board's "Next"): their animators evaluate for the
// first time a frame later and must still see the pose asked for.
TEST(BabySeating, FourBabiesFromTheBoardSitOnTheirSeatsInTheirPoses) {
    // Has its own Nursery instead of the fixture, because the saved day must be in the store
    // before Boot. A dayCount of 3 opens day 5, the first with four babies, which fills all the
    // seats.
    support::Nursery n;
    const std::string id = engine::Application::Identifier() + ".";
    n.store().SetString(id + "appVersion", engine::Application::Version());
    n.store().SetInt("isFirstTime", 0);
    n.store().SetInt(id + "dayCount", 3);
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    n.RunFrames(30);
    const auto& actors = game::DayManager::Instance()->allActors;
    ASSERT_EQ(actors.size(), 4u);
    std::set<std::string> seats;
    for (const PlayerObject* a : actors) {
        const std::string seat = a->dayTrans->gameObject().Name();
        seats.insert(seat);
        EXPECT_EQ(a->GetComponent<engine::Animator>()->CurrentStateName(0), seat == "Pos_4" ? "Floor" : "Chair") << seat;
        EXPECT_EQ(a->transform().Position(), a->dayTrans->Position());
    }
    // Four actors and four different names: had two babies shared a seat, the set would be one
    // short.
    EXPECT_EQ(seats, (std::set<std::string>{"Pos_1", "Pos_2", "Pos_3", "Pos_4"}));
}

} // namespace
