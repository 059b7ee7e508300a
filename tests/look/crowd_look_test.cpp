// The day as a player sees it with its crowd: two parents waiting at the back of the nursery
// (one on the bench under the window, one by the door), and a baby's pay rising over its head in
// gold as "+<pay>$" just after its care game's result is closed, then flying into the day's
// "Today" box, drawn over it as it lands. The frames are written next to the test binary
// (crowd-pay-label.png, crowd-pay-landing.png) for people to look at.
#include "look_fixture.h"
#include "support/day_play.h"

#include "engine/core/application.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/world/npc_object.h"
#include "game/world/target_time_ui.h"
#include "game/world/waiting_parents.h"

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

class CrowdLook : public look::NurseryLookTest {
protected:
    CrowdLook() : NurseryLookTest("crowd-") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.SaveReturningPlayer();
        n.SaveDaysPlayed(1);  // two babies, two parents
        n.Boot();
        n.WaitForFade();
    }
    // Pixels within `half` of the screen point close to the colour.
    static int CountNear(const engine::sdl::FrameImage& image, glm::vec2 at, float half, Rgb colour, int tolerance = 70) {
        int count = 0;
        for (int y = int(at.y - half); y < int(at.y + half); ++y)
            for (int x = int(at.x - half); x < int(at.x + half); ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height && Distance(Unpack(image.At(x, y)), colour) < tolerance) ++count;
        return count;
    }

    support::DayPlay play{n};
};

TEST_F(CrowdLook, WaitingParentsAndAPayLabelRisingOverThePaidBaby) {
    ASSERT_TRUE(n.ChooseBabies());
    // First the need: a red bubble over the crying baby.
    game::PlayerObject* crying = play.WaitForNeed(5.0);
    ASSERT_TRUE(crying);
    Frames(2);
    {
        engine::sdl::FrameImage image = session->Capture();
        std::string error;
        EXPECT_TRUE(engine::sdl::WritePng(image, "crowd-need-marker.png", error)) << error;
        const glm::vec3 head = engine::Camera::Main()->WorldToScreenPoint(crying->thisBodyRenderer->transform().Position());
        EXPECT_GT(CountNear(image, {head.x, head.y + 90}, 45, {0xE4, 0x58, 0x58}), 100) << "a red bubble over its head";
    }
    game::PlayerObject* baby = play.PlayNextNeedToResult();
    ASSERT_TRUE(baby);
    ASSERT_TRUE(n.Tap(support::kResultClose));
    Frames(24);  // 0.4 s: the label has risen a little over half a unit, the sparkles are out
    engine::sdl::FrameImage image = session->Capture();
    std::string error;
    EXPECT_TRUE(engine::sdl::WritePng(image, "crowd-pay-label.png", error)) << error;

    // The label, in gold, where its rising point is on screen.
    game::TargetTimeUI* label = nullptr;
    std::vector<game::TargetTimeUI*> all;
    n.Find(std::string(support::kMainCanvas) + "/PayLabels")->GetComponentsInChildren<game::TargetTimeUI>(all, false);
    for (auto* l : all)
        if (l->isVisible) label = l;
    ASSERT_TRUE(label);
    const engine::Rect r = label->thisText->GetComponent<engine::RectTransform>()->CanvasRect();
    const float k = engine::Canvas::ScaleFactor();
    const glm::vec2 centre{(r.x + r.w / 2) * k, (r.y + r.h / 2) * k};
    const glm::vec3 head = engine::Camera::Main()->WorldToScreenPoint(baby->thisBodyRenderer->transform().Position());
    EXPECT_NEAR(centre.x, head.x, 30.0f) << "over its own baby";
    EXPECT_GT(centre.y, head.y) << "above the head";
    EXPECT_GT(CountNear(image, centre, 30, {0xF2, 0xB7, 0x05}), 40) << "gold digits drawn there";

    // Each parent drawn at its spot: its coat's colour around the body's middle.
    auto* parents = n.scene.FindObjectOfTypeIncludingInactive<game::WaitingParents>();
    ASSERT_EQ(parents->Parents().size(), 2u);
    const Rgb coats[2] = {{0x7F, 0xA7, 0xD1}, {0xE5, 0x9A, 0x8A}};
    for (size_t i = 0; i < 2; ++i) {
        const engine::Transform* body = parents->Parents()[i]->transform().Find("Figure/Body");
        ASSERT_TRUE(body);
        const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(body->Position());
        const Rgb coat = i == 0 ? coats[0] : coats[1];
        EXPECT_GT(CountNear(image, {s.x, s.y}, 14, coat, 90), 20) << "parent " << i;
    }
}

// The label's last moments: it is drawn over the box it lands in, not hidden behind it.
TEST_F(CrowdLook, APayLabelIsSeenLandingOnTheTodayBox) {
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_TRUE(play.PlayNextNeedToResult());
    ASSERT_TRUE(n.Tap(support::kResultClose));
    std::vector<game::TargetTimeUI*> all;
    n.Find(std::string(support::kMainCanvas) + "/PayLabels")->GetComponentsInChildren<game::TargetTimeUI>(all, false);
    game::TargetTimeUI* label = nullptr;
    for (auto* l : all)
        if (l->isVisible) label = l;
    ASSERT_TRUE(label);
    const engine::Rect box = PixelsOf(std::string(support::kDayScreen) + "/Gameplay/Today");
    const glm::vec2 middle{box.x + box.w / 2, box.y + box.h / 2};
    // Frame by frame until the label's middle is inside the box.
    for (int f = 0; f < 120 && label->isVisible; ++f) {
        const engine::Rect r = label->thisText->GetComponent<engine::RectTransform>()->CanvasRect();
        const float k = engine::Canvas::ScaleFactor();
        const glm::vec2 at{(r.x + r.w / 2) * k, (r.y + r.h / 2) * k};
        if (std::abs(at.x - middle.x) < box.w / 2 && std::abs(at.y - middle.y) < box.h / 2) break;
        Frames(1);
    }
    ASSERT_TRUE(label->isVisible) << "the label reached the box before it was handed back";
    const auto image = Shot("pay-landing");
    EXPECT_GT(CountNear(image, middle, box.h / 2, {0xF2, 0xB7, 0x05}), 40) << "gold digits drawn over the box";
}

// With every seat taken, the red bubble of whichever baby needs care sits on that baby's head:
// its tail ends just above the head's top, and it is nearer that head's edge than any other's. The mat's
// baby has the middle chair right behind it from the nursery's camera, the case that misleads.
class NeedBubbleLook : public look::NurseryLookTest {
protected:
    NeedBubbleLook() : NurseryLookTest("crowd-") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.SaveReturningPlayer();
        n.SaveDaysPlayed(12);  // four babies
        ASSERT_TRUE(n.BeginDay());
    }
};

TEST_F(NeedBubbleLook, TheBubbleSitsOnTheHeadOfTheBabyInNeed) {
    auto* day = game::DayManager::Instance();
    ASSERT_EQ(day->allActors.size(), 4u);
    const std::string bubble = std::string(support::kMainCanvas) + "/PayLabels/NeedMarker/Bubble";
    struct Head {
        glm::vec2 centre;
        float top;  // screen y of the head's top (rows count up)
    };
    auto headOf = [](const game::PlayerObject* a) {
        const engine::Transform& h = a->thisBodyRenderer->transform();
        const engine::Camera* cam = engine::Camera::Main();
        return Head{glm::vec2(cam->WorldToScreenPoint(h.Position())), cam->WorldToScreenPoint(h.TransformPoint({0, 0.5f, 0})).y};
    };
    const engine::GameObject* seats = n.Find("Stage/Set/Seats");
    ASSERT_TRUE(seats);
    for (game::PlayerObject* needy : day->allActors) {
        // Named after the seat it sits on.
        std::string seat = "?";
        float nearest = 1e9f;
        for (int i = 0; i < seats->transform().ChildCount(); ++i) {
            const engine::Transform* s = seats->transform().GetChild(i);
            if (const float d = glm::distance(s->Position(), needy->transform().Position()); d < nearest) nearest = d, seat = s->gameObject().Name();
        }
        SCOPED_TRACE(seat);
        for (game::PlayerObject* a : day->allActors) a->isInAction = a == needy;
        Frames(2);
        const auto image = Shot("need-" + seat);
        ASSERT_TRUE(n.Visible(bubble));
        const engine::Rect disc = PixelsOf(bubble);
        const engine::Rect tail = PixelsOf(bubble + "/Tail2");
        const Head own = headOf(needy);
        EXPECT_GE(tail.y, own.top - 1.0f) << "the tail stays off the face";
        EXPECT_LE(tail.y, own.top + 10.0f) << "the tail ends just above the head";
        EXPECT_GT(CountNear(image, engine::Rect{tail.x - 2, tail.y - 2, tail.w + 4, tail.h + 4}, {0xE4, 0x58, 0x58}), 10) << "the tail is drawn";
        const glm::vec2 middle{disc.x + disc.w / 2, disc.y + disc.h / 2};
        for (game::PlayerObject* other : day->allActors) {
            if (other == needy) continue;
            const Head h = headOf(other);
            EXPECT_LT(glm::distance(middle, own.centre) - (own.top - own.centre.y), glm::distance(middle, h.centre) - (h.top - h.centre.y))
                << "nearer the edge of its own baby's head than of any other";
        }
    }
    for (game::PlayerObject* a : day->allActors) a->isInAction = false;
}

} // namespace
