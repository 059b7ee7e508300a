// The care games' rules as numbers: the verdict of each game, the spoon's hit test, the horse's
// swing and pumps, the meter's decay, the balloon layout and the balloon verdict.
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/minigames/rocking_chair/horse_swing.h"
#include "game/minigames/rocking_chair/rocking_chair_minigame.h"
#include "game/minigames/spoon_feeding/spoon_feed_minigame.h"
#include "game/minigames/verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Verdict;

// One row of a verdict table: `done` successes out of `of` possible, shared by the spoon and toy
// tests.
struct CountCase {
    int done;
    int of;
    Verdict want;
};

TEST(MiniGameVerdicts, SpoonFeedingCountsHitsAgainstTheSpoonsAllowed) {
    // Doing all of them is Perfect whatever the total. Below that the line runs between 2 of 4
    // (0.5, Poor) and 3 of 5 (0.6, Average), so exactly half is still Poor.
    const CountCase cases[] = {{5, 5, Verdict::Perfect}, {4, 5, Verdict::Average}, {3, 5, Verdict::Average},
                               {2, 5, Verdict::Poor},    {0, 5, Verdict::Poor},    {4, 4, Verdict::Perfect},
                               {3, 4, Verdict::Average}, {2, 4, Verdict::Poor},    {2, 3, Verdict::Average},
                               {1, 3, Verdict::Poor}};
    for (const auto& c : cases)
        EXPECT_EQ(game::SpoonVerdict(c.done, c.of), c.want) << c.done << " of " << c.of;
}

TEST(MiniGameVerdicts, ToyShakingGivesAverageForMoreThanHalfThePoints) {
    // Exactly half, 2 of 4 or 1 of 2, stays Poor. With two points there is no Average at all,
    // since the step below Perfect is already half.
    const CountCase cases[] = {{4, 4, Verdict::Perfect}, {3, 4, Verdict::Average}, {2, 4, Verdict::Poor},
                               {3, 3, Verdict::Perfect}, {2, 3, Verdict::Average}, {1, 3, Verdict::Poor},
                               {2, 2, Verdict::Perfect}, {1, 2, Verdict::Poor},    {0, 2, Verdict::Poor}};
    for (const auto& c : cases)
        EXPECT_EQ(game::ShakeVerdict(c.done, c.of), c.want) << c.done << " of " << c.of;
}

TEST(MiniGameVerdicts, RockingChairCountsSecondsInTheCalmBand) {
    // Both limits are exclusive: 10 s is still Average and 7 s still Poor, and the rows at 10.01
    // and 7.01 sit just past them.
    const struct {
        float seconds;
        Verdict want;
    } cases[] = {{20, Verdict::Perfect}, {10.01f, Verdict::Perfect}, {10, Verdict::Average},
                 {7.01f, Verdict::Average}, {7, Verdict::Poor}, {0, Verdict::Poor}};
    for (const auto& c : cases) EXPECT_EQ(game::RockingVerdict(c.seconds), c.want) << c.seconds;
}

TEST(MiniGameVerdicts, BalloonsAreRatedOnMeanLengthAndFailures) {
    // Each balloon has the same scale on its three axes, so its length is the scale times the
    // square root of 3: 1.5 gives 2.598 and 2.2 gives 3.811. A burst one has scale zero.
    const glm::vec3 s15(1.5f), s22(2.2f), burst(0.0f), s4(4.0f);
    const struct {
        std::vector<glm::vec3> scales;
        Verdict want;
        int big;
        float mean;
    } cases[] = {
        {{s15, s15, s15, s15}, Verdict::Average, 0, 2.598f},
        {{s22, s22, s22, s22}, Verdict::Perfect, 4, 3.811f},
        // A burst balloon rules out "Perfect" even when the others make the mean.
        {{s4, s4, burst}, Verdict::Average, 2, 4.619f},
        {{s22, burst, burst}, Verdict::Poor, 1, 1.270f},
    };
    // Burst balloons add nothing to the sum but still count in the divisor: 4, 4 and a burst give
    // 2 * 6.928 / 3 = 4.619. A scale of 2.2 counts as big and 1.5 does not.
    for (const auto& c : cases) {
        const game::BalloonSummary s = game::BalloonVerdict(c.scales);
        EXPECT_EQ(s.verdict, c.want);
        EXPECT_EQ(s.bigBalloons, c.big);
        EXPECT_NEAR(s.meanLength, c.mean, 0.001f);
    }
    EXPECT_STREQ(game::VerdictWord(Verdict::Poor), "Poor");
    EXPECT_STREQ(game::VerdictWord(Verdict::Average), "Average");
    EXPECT_STREQ(game::VerdictWord(Verdict::Perfect), "Perfect");
}

TEST(SpoonHitTest, OnlyTheDistanceInThePlaneFacingTheCameraCounts) {
    const glm::vec3 mouth{20, 1, 0};
    // The axis is the index of the coordinate left out; the other two give the distance, which
    // must be under 0.1. The reach is round, not square: 0.05 on both axes is 0.071 away and hits,
    // 0.08 on both is 0.113 and misses.
    const struct {
        glm::vec3 spoon;
        int axis;
        bool hit;
    } cases[] = {
        {{20.099f, 1, 0}, 2, true},   {{20.1f, 1, 0}, 2, false},      {{20, 1.0999f, 0}, 2, true},
        {{20.05f, 1.05f, 0}, 2, true}, {{20.08f, 1.08f, 0}, 2, false},
        // The coordinate along the camera axis is ignored, however far.
        {{20, 1, 5}, 2, true},        {{20, 1, -3}, 2, true},         {{23, 1, 0.05f}, 0, true},
        {{23, 1, 0.1f}, 0, false},    {{20, 1, 0.1f}, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::SpoonFeedMiniGame::IsHit(c.spoon, mouth, c.axis), c.hit)
            << c.spoon.x << "," << c.spoon.y << "," << c.spoon.z << " axis " << c.axis;
}

// Offsets of the finger from the press start, step by step; the pumps they make.
int Pumps(const std::vector<float>& offsets, float swingOut = 0.15f) {
    // A new swing for each call, so no half-finished excursion carries over from one list of
    // offsets to the next.
    game::HorseSwing s;
    s.swingOut = swingOut;
    int pumps = 0;
    for (float c : offsets) pumps += s.Step(c) ? 1 : 0;
    return pumps;
}

TEST(HorseSwing, OneExcursionOutAndBackIsOnePump) {
    // 0.16 passes the 0.15 needed to count as out, 0.1 is not yet back, and 0.04 is within 0.05 of
    // the start, which makes the pump.
    EXPECT_EQ(Pumps({0, 0.1f, 0.16f, 0.1f, 0.04f}), 1);
    EXPECT_EQ(Pumps({0, -0.16f, 0.0f}), 1);                          // either side
    EXPECT_EQ(Pumps({0, 0.14f, 0.0f}), 0);                           // not out far enough
    EXPECT_EQ(Pumps({0, 0.2f, 0.06f, 0.1f, 0.06f}), 0);              // never back within 0.05
    // Passing through the middle ends one excursion and allows the next, so right, left and right
    // again make three pumps.
    EXPECT_EQ(Pumps({0, 0.2f, 0.0f, -0.2f, 0.0f, 0.2f, 0.0f}), 3);
    EXPECT_EQ(Pumps({0, 0.18f, 0.0f}, 0.2f), 0);                     // the standalone horse swings wider
    EXPECT_EQ(Pumps({0, 0.21f, 0.0f}, 0.2f), 1);
    // The offset is the first position less the second: 0.5 - 0.1 = 0.4, held to 0.3. A move to
    // the left is therefore positive, and the full 0.3 tilts the horse 20 degrees.
    EXPECT_FLOAT_EQ(game::HorseSwing::Offset(0.5f, 0.1f), 0.3f);     // clamped
    EXPECT_FLOAT_EQ(game::HorseSwing::Offset(0.5f, 0.9f), -0.3f);
    EXPECT_NEAR(game::HorseSwing::TiltDegrees(0.3f), 20.0f, 0.001f);
}

TEST(RockingMeter, SinksTwiceAsFastAboveTheBandAndCountsInsideIt) {
    using G = game::RockingChairMiniGame;
    EXPECT_FLOAT_EQ(G::DecayFor(0.1f), 0.001f);
    // At exactly 0.65 the meter still sinks at the slow rate, although the table below puts that
    // value outside the calm band.
    EXPECT_FLOAT_EQ(G::DecayFor(0.65f), 0.001f);
    EXPECT_FLOAT_EQ(G::DecayFor(0.66f), 0.002f);
    EXPECT_FLOAT_EQ(G::kPump, 0.05f);
    const struct {
        float v;
        // Both edges of the band are excluded, so 0.35 and 0.65 earn no calm time.
        bool in;
    } band[] = {{0.35f, false}, {0.36f, true}, {0.5f, true}, {0.64f, true}, {0.65f, false}, {0.1f, false}};
    for (const auto& b : band) EXPECT_EQ(G::InCalmBand(b.v), b.in) << b.v;
}

TEST(BalloonLayout, ZigzagRowCentredOnZero) {
    // Neighbours are 0.45 apart and the row is centred: for 4 balloons the first is at -1.5 * 0.45
    // = -0.675. Even indexes sit at 0.2 and odd ones at -0.5.
    const float xs[] = {-0.675f, -0.225f, 0.225f, 0.675f};
    const float ys[] = {0.2f, -0.5f, 0.2f, -0.5f};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = game::BalloonBlowMiniGame::LayoutPosition(i, 4);
        EXPECT_NEAR(p.x, xs[i], 1e-5f);
        EXPECT_FLOAT_EQ(p.y, ys[i]);
    }
    // With an odd count the middle balloon falls exactly on zero.
    EXPECT_FLOAT_EQ(game::BalloonBlowMiniGame::LayoutPosition(1, 3).x, 0.0f);
    EXPECT_FLOAT_EQ(game::BalloonBlowMiniGame::kBurstScale, 3.3f);
}

} // namespace
