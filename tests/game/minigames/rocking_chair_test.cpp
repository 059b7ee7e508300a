// The rocking chair played with a finger: the horse tilts with the finger, swings pump the calm
// meter, the meter sinks on its own, and 20 s of play are judged on the seconds in the band.
#include "play_fixture.h"

#include "engine/core/input.h"
#include "game/minigames/rocking_chair/move_horse_chair.h"
#include "game/minigames/rocking_chair/rocking_chair_minigame.h"

namespace {

using game::MiniGameType;
using game::RockingChairMiniGame;

class RockingChair : public minigame_test::Play {
protected:
    RockingChairMiniGame* game = nullptr;
    void SetUp() override {
        Play::SetUp();
        game = Start<RockingChairMiniGame>(MiniGameType::RockingChair);
        ASSERT_TRUE(game);
    }
    static float W() { return float(engine::Screen::Width()); }
    static float H() { return float(engine::Screen::Height()); }
    // One swing: out a fifth of the screen to the right and back, over 8 frames.
    void Swing() {
        MoveTo({W() * 0.7f, H() * 0.4f}, 4);
        MoveTo({W() * 0.5f, H() * 0.4f}, 4);
    }
};

TEST_F(RockingChair, LeftAloneTheMeterSinksToItsFloorAndThePlayIsPoor) {
    n.RunSeconds(5);
    EXPECT_FLOAT_EQ(game->fillValue, 0.1f);
    EXPECT_FALSE(ResultShown());
    n.RunSeconds(15.7);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Verdict(), "Poor");
    EXPECT_FLOAT_EQ(game->currentScore, 0.0f);
}

TEST_F(RockingChair, TheHorseTiltsWithTheFingerUpToTwentyDegrees) {
    engine::Input::InjectPointerDown({W() * 0.5f, H() * 0.4f});
    n.RunFrames(2);
    MoveTo({W() * 0.4f, H() * 0.4f}, 2);  // 0.1 to the left of the start
    EXPECT_NEAR(game->horseTrans->LocalEulerAngles().z, 6.667f, 0.01f);
    MoveTo({W() * 0.95f, H() * 0.4f}, 2);  // far right: clamped
    EXPECT_NEAR(game->horseTrans->LocalEulerAngles().z, 340.0f, 0.01f);  // -20 degrees
}

TEST_F(RockingChair, ASwingOutAndBackPumpsTheMeterByAboutFivePercent) {
    engine::Input::InjectPointerDown({W() * 0.5f, H() * 0.4f});
    n.RunFrames(2);
    const float before = game->fillValue;
    Swing();
    n.RunFrames(12);
    // +0.05 over frames, less what the decay took meanwhile (one step or two per frame).
    EXPECT_GT(game->fillValue, before + 0.02f);
    EXPECT_LT(game->fillValue, before + 0.06f);
    // A swing that stops short of 0.15 pumps nothing.
    const float mid = game->fillValue;
    MoveTo({W() * 0.6f, H() * 0.4f}, 4);  // 0.1 out
    MoveTo({W() * 0.5f, H() * 0.4f}, 4);
    n.RunFrames(12);
    EXPECT_LT(game->fillValue, mid);
}

TEST_F(RockingChair, SteadyRockingKeepsTheBabyCalmForAPerfectPlay) {
    engine::Input::InjectPointerDown({W() * 0.5f, H() * 0.4f});
    n.RunFrames(1);
    while (game->isActive) {
        // A swing whenever the meter sits low in the band or below it.
        if (game->fillValue < 0.5f) Swing();
        else n.RunFrames(4);
    }
    Release({W() * 0.5f, H() * 0.4f});
    n.RunSeconds(0.6);
    ASSERT_TRUE(ResultShown());
    EXPECT_GT(game->currentScore, 10.0f);
    EXPECT_EQ(Verdict(), "Perfect");
    EXPECT_EQ(Detail(), "Horse Chair Complete");
}

TEST_F(RockingChair, LiftingTheFingerMidSwingDropsIt) {
    engine::Input::InjectPointerDown({W() * 0.5f, H() * 0.4f});
    n.RunFrames(1);
    for (int i = 0; i < 4; ++i) Swing();
    n.RunFrames(12);
    MoveTo({W() * 0.7f, H() * 0.4f}, 2);  // out, and lifted there
    Release({W() * 0.7f, H() * 0.4f});
    n.RunFrames(3);
    // The next press starts where it lands: coming back to the middle is a swing out from there,
    // not the return of the dropped one, so it pumps nothing.
    engine::Input::InjectPointerDown({W() * 0.7f, H() * 0.4f});
    n.RunFrames(2);
    const float before = game->fillValue;
    MoveTo({W() * 0.5f, H() * 0.4f}, 10);
    EXPECT_NEAR(game->startpos, 0.7f, 0.01f);
    EXPECT_TRUE(game->swing.isSwipeDetect);
    EXPECT_LT(game->fillValue, before);
}

// Over the calm band the baby cries as it does below it; only there does "Slower!" say why. It
// goes as soon as the meter sinks back into the band, and with the play's end.
TEST_F(RockingChair, RockedTooFastTheScreenSaysSlowerUntilTheMeterIsBackInTheBand) {
    const std::string hint = std::string(support::kMainCanvas) + "/RockingChairMiniGameScreen/Base/TooFast";
    n.RunFrames(2);
    EXPECT_FALSE(n.Visible(hint)) << "below the band: rocking more is what the tutorial asks";
    engine::Input::InjectPointerDown({W() * 0.5f, H() * 0.4f});
    n.RunFrames(1);
    bool shownInBand = false;
    while (game->isActive && game->fillValue < RockingChairMiniGame::kBandHigh + 0.05f) {
        Swing();
        if (RockingChairMiniGame::InCalmBand(game->fillValue) && n.Visible(hint)) shownInBand = true;
    }
    EXPECT_FALSE(shownInBand) << "never while the baby is calm";
    n.RunFrames(1);
    EXPECT_TRUE(n.Visible(hint));
    EXPECT_EQ(n.Label(hint + "/Text"), "Slower!");
    Release({W() * 0.5f, H() * 0.4f});
    while (game->isActive && !RockingChairMiniGame::InCalmBand(game->fillValue)) n.RunFrames(1);
    n.RunFrames(1);
    EXPECT_FALSE(n.Visible(hint)) << "back in the band";

    // Too fast again when the time runs out: the hint goes with the play.
    game->fillValue = 0.9f;
    n.RunFrames(1);
    EXPECT_TRUE(n.Visible(hint));
    game->startPercent = 0.001f;
    n.RunFrames(2);
    EXPECT_FALSE(game->isActive);
    EXPECT_FALSE(n.Visible(hint));
}

TEST(MoveHorseChair, PumpsAFifthAtOnceAndStopsAfterFiveSeconds) {
    support::Harness h;
    engine::GameObject* o = h.scene.CreateObject("Horse");
    auto* horse = o->AddComponent<game::MoveHorseChair>();
    horse->horseTrans = &o->transform();
    const float w = float(engine::Screen::Width());
    // It takes a press only in a frame with a physics step; a person whose press was missed presses again.
    for (int tries = 0; tries < 3 && !horse->isStartTouch; ++tries) {
        engine::Input::InjectPointerUp({w * 0.5f, 100});
        h.RunFrames(1);
        engine::Input::InjectPointerDown({w * 0.5f, 100});
        h.RunFrames(1);
    }
    ASSERT_TRUE(horse->isStartTouch);
    engine::Input::InjectPointerMove({w * 0.75f, 100});
    h.RunFrames(2);
    engine::Input::InjectPointerMove({w * 0.5f, 100});
    h.RunFrames(1);
    EXPECT_NEAR(horse->fillValue, 0.3f, 0.01f);  // the 0.1 floor plus one pump
    h.RunSeconds(5);
    EXPECT_TRUE(horse->isTimesUp);
    EXPECT_TRUE(h.log.AnyContaining("final score is"));
    const float after = horse->fillValue;
    engine::Input::InjectPointerMove({w * 0.75f, 100});
    h.RunFrames(2);
    engine::Input::InjectPointerMove({w * 0.5f, 100});
    h.RunFrames(1);
    EXPECT_LE(horse->fillValue, after);  // no tilt and no pump once time is up
}

} // namespace
