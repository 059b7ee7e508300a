// The day loop as a player sees it, drawn with no display: a fresh game's board with its
// portraits, the first day's tutorial (the hand over the crying baby, then over the menu), the
// nursery with a crying baby, the open action menu, and hearts rising through the view once a
// day is paid. Each frame checked is written next to the test binary
// (day-*.png) for people to look at.
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/day/day_manager.h"
#include "game/core/event_broker.h"
#include "game/core/player_object.h"
#include "game/input/camera_manager.h"

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

const Rgb kPlum{0x3D, 0x2C, 0x4E};

class DayLoopLook : public look::NurseryLookTest {
protected:
    DayLoopLook() : NurseryLookTest("day-") {}
    void Open(int savedDayCount) {
        if (savedDayCount >= 0) {
            n.SaveReturningPlayer();
            n.SaveDaysPlayed(savedDayCount);
        }
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.Build();
        Frames(300);  // past the load at 2.5 s and the fade: the day's board
    }
    // Frames until a baby cries (bounded).
    game::PlayerObject* WaitForNeed() {
        for (int f = 0; f < 150; ++f) {
            for (game::PlayerObject* a : game::DayManager::Instance()->allActors)
                if (a->isInAction) return a;
            Frames(1);
        }
        return nullptr;
    }
    // Where the baby's head is drawn, in screen pixels (a box around it).
    engine::Rect HeadBox(const game::PlayerObject* a) const {
        const glm::vec3 head = a->thisBodyRenderer->transform().Position();
        const glm::vec3 s = engine::Camera::Main()->WorldToScreenPoint(head);
        return {s.x - 25, s.y - 25, 50, 50};
    }

};

TEST_F(DayLoopLook, AFreshGamesBoardShowsDayOneAndPortraits) {
    Open(-1);
    const auto board = Shot("board");
    const std::string base(support::kBoard);
    EXPECT_GT(CountNear(board, PixelsOf(base + "/Masthead"), kPlum), 300) << "\"DAY 1\"";
    for (int ad = 0; ad < 3; ++ad) {
        const std::string portrait = base + "/Scroller/Content/Page1/Ad" + std::to_string(ad) + "/Frame/Portrait";
        const engine::Rect r = PixelsOf(portrait);
        const int sky = CountNear(board, r, Rgb{0xA7, 0xC7, 0xE7}, 40);
        EXPECT_GT(sky, int(r.w * r.h * 0.2f)) << "the portrait's backdrop " << ad;
        EXPECT_LT(sky, int(r.w * r.h * 0.9f)) << "a baby in the portrait " << ad;
        EXPECT_GT(CountNear(board, PixelsOf(base + "/Scroller/Content/Page1/Ad" + std::to_string(ad) + "/Reward"), kPlum), 80);
    }
}

TEST_F(DayLoopLook, ACryingBabyThenTheMenuThenHeartsOnThePaidDay) {
    Open(3);  // day 5: four babies
    ASSERT_TRUE(n.ChooseBabies());
    Frames(20);
    game::PlayerObject* baby = WaitForNeed();
    ASSERT_TRUE(baby);
    Frames(40);  // tears and puffs in flight
    const auto crying = Shot("crying");
    // Tears are light blue drops under the eyes.
    EXPECT_GT(CountNear(crying, HeadBox(baby), Rgb{0x7E, 0xC8, 0xF0}, 50), 6) << "tears";

    game::DayManager::Instance()->OnActorTap(baby, false);  // as the touch component does on a tap
    Frames(90);  // the camera's glide toward the baby
    const auto menu = Shot("menu");
    const std::string m = std::string(support::kDayScreen) + "/Menu/";
    for (const char* which : {"CorrectAction", "WrongAction"}) {
        EXPECT_GT(CountNear(menu, PixelsOf(m + which), Rgb{255, 255, 255}, 30), 2000) << which << " is up";
        EXPECT_GT(CountNear(menu, PixelsOf(m + which + "/Caption"), kPlum), 60) << which << "'s caption";
    }

    // Every baby cared for at once (as correct quick plays would hand the day back), then "Go".
    auto* day = game::DayManager::Instance();
    while (true) {
        game::EventBroker::CallAct_ResumeDay(day->CurrActor()->actorIssueType, true);
        if (day->activeActors.empty()) {
            Frames(130);  // the day's last pause, then its end
            break;
        }
        game::PlayerObject* next = WaitForNeed();
        ASSERT_TRUE(next);
        day->OnActorTap(next, false);
        Frames(2);
    }
    Frames(30);
    ASSERT_TRUE(n.Visible(std::string(support::kLevelUp) + "/Base"));
    Shot("levelup");
    ASSERT_TRUE(n.Tap(std::string(support::kLevelUpPanel) + "/Go"));
    Frames(35);
    const auto hearts = Shot("hearts");
    EXPECT_EQ(game::CameraManager::Instance()->heartEffects, 1);
    EXPECT_GT(CountNear(hearts, {0, 0, 540, 960}, Rgb{0xF4, 0x8F, 0xB1}, 45), 300) << "pink hearts in the view";
}

TEST_F(DayLoopLook, TheFirstDaysTutorialPointsAtTheCryingBabyThenAtTheMenu) {
    Open(-1);
    ASSERT_TRUE(n.ChooseBabies());
    game::PlayerObject* baby = WaitForNeed();
    ASSERT_TRUE(baby);
    Frames(40);  // the caretaker has slid in and speaks
    const auto pointing = Shot("tutorial-baby");
    const std::string step0 = "GuiController/MainCanvas/TutorialScreen/Base/Step0";
    const Rgb peach{0xF7, 0xB7, 0xA3};
    const engine::Rect finger = PixelsOf(step0 + "/Hands/Hand/Finger");
    EXPECT_GT(CountNear(pointing, finger, peach, 40), int(finger.w * finger.h * 0.3f)) << "the hand is drawn";
    const glm::vec3 head = engine::Camera::Main()->WorldToScreenPoint(baby->thisBodyRenderer->transform().Position());
    EXPECT_NEAR(finger.x + finger.w / 2, head.x, finger.w) << "under the baby, not beside it";
    EXPECT_LT(finger.y + finger.h, head.y) << "under the baby's head, leaving its face and the need's bubble in view";
    EXPECT_GT(CountNear(pointing, PixelsOf(step0 + "/Bubble/Text"), kPlum), 150) << "the caretaker's words";
    EXPECT_GT(CountNear(pointing, PixelsOf(step0 + "/Nanny"), Rgb{0xF9, 0xE7, 0x9F}, 40), 500) << "her portrait";

    game::DayManager::Instance()->OnActorTap(baby, false);  // as the touch component does on a tap
    Frames(90);
    const auto menu = Shot("tutorial-menu");
    const std::string step1 = "GuiController/MainCanvas/TutorialScreen/Base/Step1";
    for (const char* side : {"Left", "Right"}) {
        const engine::Rect r = PixelsOf(step1 + "/Hands/" + side + "/Finger");
        EXPECT_GT(CountNear(menu, r, peach, 40), int(r.w * r.h * 0.3f)) << side << " hand";
    }
    const std::string m = std::string(support::kDayScreen) + "/Menu/";
    EXPECT_GT(CountNear(menu, PixelsOf(m + "CorrectAction"), Rgb{255, 255, 255}, 30), 2000) << "the menu is up under the hands";
    EXPECT_GT(CountNear(menu, PixelsOf(step1 + "/Caption/Text"), kPlum), 150) << "\"Pick the care it needs\"";
}

} // namespace
