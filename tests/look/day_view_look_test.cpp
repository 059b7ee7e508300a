// The day view with all four seats taken, as a player meets it: the reputation button comes to
// rest where it covers no baby and no baby's need marker. Each frame checked is written next to
// the test binary (day-view-*.png) for people to look at.
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/day/day_manager.h"
#include "game/core/player_object.h"
#include "game/world/in_game_ui.h"
#include "game/world/need_marker.h"

#include <algorithm>

namespace {

std::string K(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

bool Overlap(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where the baby's click box is drawn, in screen pixels (origin bottom left).
engine::Rect ScreenBoxOf(const game::PlayerObject* baby) {
    const auto* box = baby->gameObject().GetComponentInChildren<engine::BoxCollider>();
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner = box->center + box->size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(box->transform().TransformPoint(corner));
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class DayViewLook : public look::NurseryLookTest {
protected:
    DayViewLook() : NurseryLookTest("day-view-") {}
    void SetUp() override {
        // Day 7: four babies on their seats.
        n.SaveReturningPlayer();
        n.store().SetInt(K("dayCount"), 6);
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.Boot();
        n.WaitForFade();
        ASSERT_TRUE(n.ChooseBabies(4));
    }
    std::vector<game::PlayerObject*> Babies() const { return game::DayManager::Instance()->activeActors; }
};

TEST_F(DayViewLook, TheReputationButtonRestsClearOfEveryBabyAndItsMarker) {
    const std::string rep = std::string(support::kDayScreen) + "/RepBtn";
    const auto* needMarker = n.scene.FindObjectOfTypeIncludingInactive<game::NeedMarker>();
    ASSERT_TRUE(needMarker && needMarker->marker);
    const engine::GameObject* bubble = needMarker->marker->baseObj;
    for (double waited = 0; waited < 40 && !(n.Visible(rep) && n.Find(rep)->GetComponent<engine::RectTransform>()->anchoredPosition.y <= 150.0f); waited += 0.1)
        Frames(6);
    ASSERT_TRUE(n.Visible(rep)) << "the button drops in half a minute into the day";
    const engine::Rect button = PixelsOf(rep);
    ASSERT_EQ(Babies().size(), 4u);
    for (game::PlayerObject* baby : Babies()) {
        EXPECT_FALSE(Overlap(button, ScreenBoxOf(baby))) << baby->gameObject().Name() << " is under the button";
    }
    // Each baby's need marker in turn.
    for (game::PlayerObject* baby : Babies()) {
        for (game::PlayerObject* other : Babies()) other->isInAction = other == baby;
        Frames(2);
        ASSERT_TRUE(bubble->ActiveInHierarchy());
        const engine::Rect r = bubble->GetComponent<engine::RectTransform>()->CanvasRect();
        const float k = engine::Canvas::ScaleFactor();
        EXPECT_FALSE(Overlap(button, {r.x * k, r.y * k, r.w * k, r.h * k})) << "the marker over " << baby->gameObject().Name();
    }
    for (game::PlayerObject* other : Babies()) other->isInAction = false;
    Shot("rep-button");
}

// The close-up of the baby on the middle back chair looks over the baby on the rug.
TEST_F(DayViewLook, TheCloseUpOfTheBackChairLooksOverTheRug) {
    game::PlayerObject* back = nullptr;
    for (game::PlayerObject* baby : Babies())
        if (baby->dayTrans && baby->dayTrans->gameObject().Name() == "Pos_2") back = baby;
    ASSERT_TRUE(back);
    for (game::PlayerObject* other : Babies()) other->isInAction = false;
    back->SetAction();
    Frames(2);
    n.TapBaby(back);
    Frames(90);
    Shot("close-up-back-chair");
    EXPECT_EQ(game::DayManager::Instance()->CurrActor(), back);
}

} // namespace
