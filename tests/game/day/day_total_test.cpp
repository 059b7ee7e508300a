// The day view's running total: each baby's pay joins "Today: <total>" once its label has risen,
// and a new day starts it from nothing.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"

#include <gtest/gtest.h>

namespace {

TEST(DayTotal, EachPayJoinsTheTotalOnceItsLabelHasRisenAndANewDayStartsAtNothing) {
    support::Nursery n;
    n.SaveReturningPlayer();
    n.SaveDaysPlayed(1);  // day 3: two babies
    ASSERT_TRUE(n.BeginDay(2));
    const std::string today = std::string(support::kDayScreen) + "/Gameplay/Today/Text";
    EXPECT_TRUE(n.Visible(today));
    EXPECT_EQ(n.Label(today), "Today: 0$");
    game::DayManager* day = game::DayManager::Instance();
    const int pays[] = {59, 41};
    for (int i = 0; i < 2; ++i) {
        game::PlayerObject* baby = day->allActors.at(size_t(i));
        baby->finalCredit = pays[i];
        day->onActorPaid.Raise(baby);
        n.RunSeconds(0.8);
        EXPECT_EQ(n.Label(today), i == 0 ? "Today: 0$" : "Today: 59$") << "the label is still rising";
        n.RunSeconds(0.6);
    }
    EXPECT_EQ(n.Label(today), "Today: 100$");
    day->OnDayCountUp();
    n.RunFrames(1);
    EXPECT_EQ(n.Label(today), "Today: 0$");
}

} // namespace
