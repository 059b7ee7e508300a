// The day view's running total: each baby's pay joins "Today: <total>" once its label has risen
// and flown into the box, never before, exactly once however the label's flight ends, and a new
// day starts it from nothing.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/world/day_total.h"
#include "game/world/target_time_ui.h"
#include "game/world/target_time_ui_pool.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string kToday = std::string(support::kDayScreen) + "/Gameplay/Today";

glm::vec2 Centre(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The one pay label out, or null.
game::TargetTimeUI* LabelOut(support::Nursery& n) {
    // The first visible label is returned and a second one would go unnoticed, so callers use this
    // with a single pay under way.
    std::vector<game::TargetTimeUI*> all;
    n.Find(std::string(support::kMainCanvas) + "/PayLabels")->GetComponentsInChildren<game::TargetTimeUI>(all, false);
    for (auto* l : all)
        if (l->isVisible) return l;
    return nullptr;
}
// Measured on the text, in the same canvas space as the box, so that the two centres can be
// compared directly.
glm::vec2 LabelCentre(const game::TargetTimeUI& l) { return Centre(l.thisText->GetComponent<engine::RectTransform>()->CanvasRect()); }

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
    // Each round lasts 1.4 s. At 0.8 s the total must still show the sum before this pay, 0 and
    // then 59; by the end of the round the pay has joined it, giving 59 and then 100.
    for (int i = 0; i < 2; ++i) {
        game::PlayerObject* baby = day->allActors.at(size_t(i));
        baby->finalCredit = pays[i];
        // The event is raised by hand, so no care game has to be played. It carries only the baby,
        // so finalCredit must be set before it.
        day->onActorPaid.Raise(baby);
        n.RunSeconds(0.8);
        EXPECT_EQ(n.Label(today), i == 0 ? "Today: 0$" : "Today: 59$") << "the label is still rising";
        n.RunSeconds(0.6);
    }
    EXPECT_EQ(n.Label(today), "Today: 100$");
    day->OnDayCountUp();
    // The label is read one frame after the new day begins, which gives the text time to be
    // redrawn.
    n.RunFrames(1);
    EXPECT_EQ(n.Label(today), "Today: 0$");
}

// Day 3 begun with two babies, the first about to be paid 59$.
struct PaidDay {
    // Each PaidDay owns a whole nursery of its own, and `baby` points into that nursery's day.
    support::Nursery n;
    game::PlayerObject* baby = nullptr;
    // On false `baby` stays null, so callers assert on the result before they call Pay.
    bool Begin() {
        n.SaveReturningPlayer();
        n.SaveDaysPlayed(1);
        if (!n.BeginDay(2)) return false;
        baby = game::DayManager::Instance()->allActors.at(0);
        baby->finalCredit = 59;
        return true;
    }
    void Pay() { game::DayManager::Instance()->onActorPaid.Raise(baby); }
    glm::vec2 Box() const { return Centre(n.Find(kToday)->GetComponent<engine::RectTransform>()->CanvasRect()); }
};

TEST(DayTotal, APayFliesFromOverItsBabyIntoTheBoxAndIsCountedOnlyOnLanding) {
    PaidDay d;
    ASSERT_TRUE(d.Begin());
    d.Pay();
    d.n.RunFrames(1);
    game::TargetTimeUI* label = LabelOut(d.n);
    ASSERT_TRUE(label);
    const glm::vec2 box = d.Box();
    const glm::vec2 start = LabelCentre(*label);
    EXPECT_GT(glm::distance(start, box), 100.0f) << "it starts over the baby, far from the box";
    glm::vec2 last = start;
    // The gap is not updated while the label rises, so the first frame of the flight is compared
    // with the starting distance.
    float lastGap = glm::distance(start, box);
    int frames = 0, flying = 0;
    bool nearing = true;
    // The limit of 200 frames, a little over 3 s, turns a label that never lands into a failed
    // assertion below instead of an endless loop.
    while (label->isVisible && frames < 200) {
        EXPECT_EQ(d.n.Label(kToday + "/Text"), "Today: 0$") << "counted before it landed, frame " << frames;
        // Read before the frame is run, so after the loop `last` holds the label's place in its
        // final visible frame, which is the one that must lie within a unit of the box.
        last = LabelCentre(*label);
        if (label->IsFlying()) {
            ++flying;
            const float gap = glm::distance(last, box);
            // Half a unit of slack lets tiny steps backwards pass; a real turn away from the box
            // still fails.
            nearing = nearing && gap <= lastGap + 0.5f;
            lastGap = gap;
        }
        d.n.RunFrames(1);
        ++frames;
    }
    ASSERT_FALSE(label->isVisible) << "handed back";
    EXPECT_GT(flying, 20) << "a flight over many frames, not a jump";
    EXPECT_TRUE(nearing) << "every frame of the flight brings it nearer the box";
    EXPECT_LT(glm::distance(last, box), 1.0f) << "it ends in the middle of the box";
    // No frame is run between the end of the loop and this check, so the pay must be added in the
    // very frame that hides the label.
    EXPECT_EQ(d.n.Label(kToday + "/Text"), "Today: 59$") << "counted the frame it landed";
    d.n.RunSeconds(2.0);
    EXPECT_EQ(d.n.Label(kToday + "/Text"), "Today: 59$") << "and only once";
}

// However a label's way ends, its pay is counted exactly once, at the moment it ends.
TEST(DayTotal, APayIsCountedOnceHoweverItsLabelEnds) {
    // An empty function stands for no interference. `beforePay` runs before the pay is raised,
    // `midFlight` once, on the first frame found flying.
    const struct {
        const char* name;
        std::function<void(PaidDay&)> beforePay, midFlight;
    } cases[] = {
        {"it lands", {}, {}},
        {"the camera goes off mid-flight", {}, [](PaidDay&) { engine::Camera::Main()->SetEnabled(false); }},
        {"every label is taken back mid-flight", {}, [](PaidDay&) { game::TargetTimeUIPool::instance()->ReleaseAllInstances(); }},
        // With nowhere on screen to fly to, the label rises over the baby as ever.
        {"the box is hidden", [](PaidDay& d) { d.n.Find(kToday)->SetActive(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a camera switched off or a box hidden in one does not carry
        // over to the next.
        PaidDay d;
        ASSERT_TRUE(d.Begin());
        if (c.beforePay) c.beforePay(d);
        d.Pay();
        d.n.RunFrames(1);
        game::TargetTimeUI* label = LabelOut(d.n);
        ASSERT_TRUE(label);
        auto* total = d.n.Find(kToday)->GetComponent<game::DayTotal>();
        ASSERT_TRUE(total);
        int frames = 0;
        while (label->isVisible && frames < 200) {
            // The number is asked of the component instead of the text, because one case hides the
            // box that holds the text.
            EXPECT_EQ(total->Shown(), 0) << "frame " << frames;
            if (c.midFlight && label->IsFlying()) {
                c.midFlight(d);
                d.n.RunFrames(3);  // a physics step or two
                // The interference must end the label by itself within those three frames; no more
                // are run before the checks.
                break;
            }
            d.n.RunFrames(1);
            ++frames;
        }
        // This also catches a label that ran into the frame limit, as it would still be visible.
        EXPECT_FALSE(label->isVisible);
        EXPECT_EQ(total->Shown(), 59);
        d.n.RunSeconds(2.0);
        EXPECT_EQ(total->Shown(), 59) << "once";
    }
}

} // namespace
