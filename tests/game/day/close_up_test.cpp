// The close-up of a tapped baby, from every seat of a full nursery: the camera glides in on the
// needy baby, which stays in the upper part of the view above the menu, and no baby seated
// nearer the camera fills the view or sits under the menu.
#include "harness/nursery.h"

#include "engine/render/camera.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(CloseUp, EverySeatsCloseUpShowsItsBabyClearOfTheOthers) {
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("baby " + std::to_string(seat));
        support::Nursery n;
        n.SaveReturningPlayer();
        n.SaveDaysPlayed(6);  // day 7: all four seats taken
        ASSERT_TRUE(n.BeginDay(4));
        game::DayManager* day = game::DayManager::Instance();
        ASSERT_EQ(day->allActors.size(), 4u);
        game::PlayerObject* needy = day->allActors[size_t(seat)];
        for (game::PlayerObject* a : day->allActors) a->isInAction = false;
        needy->SetAction();
        n.TapBaby(needy);
        ASSERT_EQ(day->CurrActor(), needy);
        n.RunSeconds(1.5);  // the glide is over
        const engine::Camera* cam = engine::Camera::Main();
        const glm::vec3 eye = cam->transform().Position();
        const glm::vec3 own = cam->WorldToViewportPoint(needy->HeadPosition());
        EXPECT_TRUE(own.z > 0 && own.x > 0.2f && own.x < 0.8f && own.y > 0.45f && own.y < 0.95f)
            << needy->dayTrans->gameObject().Name() << " at " << own.x << ", " << own.y;
        const float reach = glm::distance(eye, needy->HeadPosition());
        for (game::PlayerObject* other : day->allActors) {
            if (other == needy || glm::distance(eye, other->HeadPosition()) > reach) continue;
            const glm::vec3 v = cam->WorldToViewportPoint(other->HeadPosition());
            const bool inView = v.z > 0 && v.x > -0.1f && v.x < 1.1f && v.y > -0.1f && v.y < 1.1f;
            EXPECT_FALSE(inView) << other->dayTrans->gameObject().Name() << " in the close-up of "
                                 << needy->dayTrans->gameObject().Name() << " at " << v.x << ", " << v.y;
        }
    }
}

} // namespace
