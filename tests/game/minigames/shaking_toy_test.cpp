// Toy shaking played with a finger: the rattle dragged onto a point engages it within the pick
// radius, five counted left swings complete it, leaving the stay radius or lifting the finger
// drops the count, and the time bar ends the play after about 33 s.
#include "play_fixture.h"

#include "engine/physics/collider.h"

#include "game/minigames/shaking_toy/shake_toy_level.h"
#include "game/minigames/shaking_toy/shake_toy_minigame.h"

namespace {

using game::MiniGameType;
using game::ShakeToyMiniGame;

const std::string kMarkers = std::string(support::kMainCanvas) + "/ShakeToyMiniGameScreen/Base/Markers/Marker";

class ShakingToy : public minigame_test::Play {
protected:
    ShakeToyMiniGame* game = nullptr;
    void SetUp() override {
        Play::SetUp();
        game = Start<ShakeToyMiniGame>(MiniGameType::ShakingToy);
        ASSERT_TRUE(game && game->currLevel);
    }
    // The screen point of a world point in the rattle's plane, offset in world x.
    glm::vec2 Near(const engine::Transform* point, float dx = 0) const {
        const glm::vec3 p = point->Position();
        return ScreenOf({p.x + dx, p.y, game->initShakerPos.z});
    }
    void Grab() { PressOn(game->shakerTrans->gameObject(), game->shakerTrans->Position()); }
    // Onto the point, then `lefts` swings left of it with swings back right between them.
    void Shake(const engine::Transform* point, int lefts) {
        MoveTo(Near(point, 0.02f), 2);
        for (int i = 0; i < lefts; ++i) {
            MoveTo(Near(point, -0.1f), 2);
            if (i + 1 < lefts) MoveTo(Near(point, 0.1f), 2);
        }
    }
};

TEST_F(ShakingToy, EveryLevelHasTwoToFourPointsEachMarkedOnScreen) {
    for (game::ShakeToyLevel* level : game->levelArray) {
        EXPECT_GE(level->GetTotalLength(), 2);
        EXPECT_LE(level->GetTotalLength(), 4);
    }
    EXPECT_GE(game->levelArray.size(), 3u);
    const int n_points = game->currLevel->GetTotalLength();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(n.Visible(kMarkers + std::to_string(i)), i < n_points) << i;
}

TEST_F(ShakingToy, TheRattleStartsWholeAboveTheFloorAndInView) {
    const auto* box = game->shakerTrans->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    const float floor = game->currLevel->transform().Position().y;
    for (float dy : {-0.5f, 0.5f}) {
        const glm::vec3 end = game->shakerTrans->TransformPoint(box->center + glm::vec3(0, dy * box->size.y, 0));
        EXPECT_GE(end.y, floor) << "the rattle's " << (dy < 0 ? "knob" : "head") << " is not sunk into the floor";
        const glm::vec2 s = ScreenOf(end);
        EXPECT_TRUE(s.x > 0 && s.y > 0 && s.x < engine::Screen::Width() && s.y < engine::Screen::Height()) << s.x << ", " << s.y;
    }
}

TEST_F(ShakingToy, FiveLeftSwingsCompleteAPointAndFourDoNot) {
    const engine::Transform* point = game->currLevel->refObj[0];
    Grab();
    Shake(point, 4);
    EXPECT_EQ(game->left, 4);
    EXPECT_EQ(game->right, 3);
    EXPECT_TRUE(point->gameObject().ActiveSelf());
    MoveTo(Near(point, 0.1f), 2);
    MoveTo(Near(point, -0.1f), 2);
    EXPECT_FALSE(point->gameObject().ActiveSelf());
    EXPECT_FALSE(n.Visible(kMarkers + "0"));
    EXPECT_EQ(game->currLevel->completedNum, 1);
    EXPECT_EQ(game->left, 0);  // the engagement is dropped with the point
}

TEST_F(ShakingToy, HoldingStillOnTheLeftCountsOneSwing) {
    const engine::Transform* point = game->currLevel->refObj[0];
    Grab();
    MoveTo(Near(point, 0.02f), 2);
    MoveTo(Near(point, -0.1f), 2);
    n.RunFrames(30);
    EXPECT_EQ(game->left, 1);
}

TEST_F(ShakingToy, LeavingTheStayRadiusOrLiftingTheFingerDropsTheCount) {
    const engine::Transform* point = game->currLevel->refObj[0];
    Grab();
    Shake(point, 3);
    ASSERT_EQ(game->left, 3);
    n.log.Clear();
    MoveTo(Near(point, 0.45f), 1);
    EXPECT_EQ(game->left, 0);
    EXPECT_TRUE(n.log.Contains("closest point null"));
    Shake(point, 2);
    ASSERT_EQ(game->left, 2);
    Release(Near(point, -0.1f));
    EXPECT_EQ(game->left, 0);
    EXPECT_LT(glm::distance(game->shakerTrans->Position(), game->initShakerPos), 1e-4f);
}

TEST_F(ShakingToy, ThePickRadiusDecidesWhatIsEngaged) {
    const engine::Transform* point = game->currLevel->refObj[0];
    Grab();
    // 0.32 away in x from the point and farther from every other: nothing engaged.
    MoveTo(Near(point, 0.32f), 2);
    bool nearOther = false;
    for (size_t i = 1; i < game->currLevel->refObj.size(); ++i)
        nearOther |= glm::distance(glm::vec2(game->shakerTrans->Position()), glm::vec2(game->currLevel->refObj[i]->Position())) < 0.3f;
    if (!nearOther) { EXPECT_EQ(game->closestPoint, glm::vec3(0.0f)); }
    MoveTo(Near(point, 0.05f), 2);
    const glm::vec3 p = point->Position();
    EXPECT_EQ(game->closestPoint, glm::vec3(p.x, p.y, 0));
}

TEST_F(ShakingToy, AllPointsArePerfect) {
    Grab();
    for (const engine::Transform* point : game->currLevel->refObj) {
        Shake(point, 5);
        MoveTo(Near(point, 0.6f), 1);  // off the finished point
    }
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Verdict(), "Perfect");
    EXPECT_EQ(Detail(), std::to_string(game->currLevel->GetTotalLength()) + " Rattles Complete");
}

TEST_F(ShakingToy, TheTimeBarEndsThePlayAfterAboutThirtyThreeSeconds) {
    n.RunSeconds(33);
    EXPECT_TRUE(game->isActive);
    n.RunSeconds(1);
    EXPECT_FALSE(game->isActive);
    n.RunSeconds(0.6);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Verdict(), "Poor");
    EXPECT_EQ(Detail(), "0 Rattles Complete");
}

} // namespace
