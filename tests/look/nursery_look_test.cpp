// The nursery as a player sees it, drawn with no display: the preloader with the game's name
// and its loading bar, then the room with the credits banner, then the level-up panel at the end
// of a day, whose "Go" pays the day when clicked; the room's walls in cream from the day view and
// the day's end. Each frame checked is also written as a PNG next to the test binary
// (nursery-*.png) for people to look at.
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/scene.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/character_collider.h"
#include "game/day/day_manager.h"
#include "game/day/day_screen.h"
#include "game/day/game_play_manager.h"
#include "game/core/player_object.h"
#include "game/economy/reputation_upgrade_screen.h"
#include "game/economy/reward_notifier.h"
#include "game/services/leader_board_manager.h"
#include "game/economy/upgrade_pop_up.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"

#include <chrono>

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

const Rgb kPlum{0x3D, 0x2C, 0x4E};

class NurseryLook : public look::NurseryLookTest {
protected:
    NurseryLook() : NurseryLookTest("nursery-") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        session->Attach(n.loop);
        n.Build();
    }
    void Click(engine::Rect r) {
        const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        session->PostMouseButton(centre, true);
        Frames(1);
        session->PostMouseButton(centre, false);
        Frames(1);
    }

};

TEST_F(NurseryLook, PreloaderThenRoomWithBannerThenLevelUpPanel) {
    Frames(60);
    const auto pre = Shot("preloader");
    EXPECT_GT(CountNear(pre, PixelsOf(std::string(support::kPreloader) + "/Base/Title"), kPlum), 200)
        << "the game's name is written on the splash";

    Frames(300);  // past the load at 2.5 s and the fade: the day's board is up
    const auto board = Shot("board");
    EXPECT_GT(CountNear(board, PixelsOf(std::string(support::kBoard) + "/Masthead"), kPlum), 200) << "\"DAY 1\"";
    ASSERT_TRUE(n.ChooseBabies());
    Frames(30);
    const auto room = Shot("room");
    EXPECT_GT(CountNear(room, PixelsOf(support::kCreditText), kPlum), 100) << "the banner shows the credits";
    // The floor of the nursery fills the lower part of the screen.
    EXPECT_GT(CountNear(room, engine::Rect{0, 0, 540, 200}, Rgb{0xBF, 0xE3, 0xD0}, 50), 540 * 100);

    // Three babies of the day, two played well.
    auto* day = game::DayManager::Instance();
    ASSERT_TRUE(day);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* actor = n.scene.CreateObject("Baby" + std::to_string(i), day->actorParent);
        auto* baby = actor->AddComponent<game::PlayerObject>();
        baby->isCorrectPlay = i != 2;
        baby->finalCredit = 50;
        day->allActors.push_back(baby);
    }
    day->miniGameCount = 3;
    auto* gpm = game::GamePlayManager::Instance();
    gpm->OnDayComplete();
    Frames(10);
    const auto panel = Shot("levelup");
    const engine::Rect box = PixelsOf(support::kLevelUpPanel);
    EXPECT_GT(CountNear(panel, {box.x + box.w / 2 - 5, box.y + 10, 10, 4}, Rgb{255, 255, 255}, 30), 20)
        << "the white panel is up";
    EXPECT_GT(CountNear(panel, PixelsOf(std::string(support::kLevelUpPanel) + "/DayNo"), kPlum), 150) << "\"Day 2\"";
    EXPECT_GT(CountNear(panel, PixelsOf(std::string(support::kLevelUpPanel) + "/Total"), kPlum), 60) << "the total";

    const engine::Credit before = gpm->m_playerCredit;
    Click(PixelsOf(std::string(support::kLevelUpPanel) + "/Go"));
    EXPECT_EQ(gpm->m_playerCredit, before + 150) << "\"Go\" pays the day's total once";
    EXPECT_FALSE(n.Visible(std::string(support::kLevelUp) + "/Base"));

    // A good turn of the stats: the notifier's lines and a puff of hearts.
    game::RewardNotifier::Instance()->SetRewardBase(0, 0.03f, 0.2f, 1);
    Frames(40);
    const auto reward = Shot("reward");
    EXPECT_GT(CountNear(reward, PixelsOf(std::string(support::kNotifBase) + "/FriendText"), Rgb{0, 255, 0}, 120), 20)
        << "\"+3 %\" in green";
}

// A mouse click on the crying baby, through the window's own events, opens the action menu.
TEST_F(NurseryLook, AClickOnTheCryingBabyOpensTheMenu) {
    Frames(360);
    ASSERT_TRUE(n.ChooseBabies());
    game::PlayerObject* crying = nullptr;
    for (int i = 0; i < 240 && !crying; ++i) {
        Frames(1);
        for (game::PlayerObject* actor : game::DayManager::Instance()->allActors)
            if (actor && actor->isInAction) crying = actor;
    }
    ASSERT_TRUE(crying) << "a need comes 1 or 2 seconds into the day";
    const auto* click = crying->gameObject().GetComponentInChildren<game::CharacterCollider>();
    const auto* box = click->GetComponent<engine::BoxCollider>();
    const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(box->transform().TransformPoint(box->center));
    session->PostMouseButton({at.x, at.y}, true);
    Frames(1);
    session->PostMouseButton({at.x, at.y}, false);
    Frames(20);
    EXPECT_EQ(game::DayManager::Instance()->CurrActor(), crying);
    const auto menu = Shot("menu-by-click");
    auto* screen = game::DayScreen::Instance();
    ASSERT_TRUE(screen && screen->correctAction);
    EXPECT_TRUE(screen->correctAction->gameObject().ActiveInHierarchy());
    const auto* rt = screen->correctAction->GetComponent<engine::RectTransform>();
    const engine::Rect r = rt->CanvasRect();
    const float k = engine::Canvas::ScaleFactor();
    EXPECT_GT(CountNear(menu, {r.x * k, r.y * k, r.w * k, r.h * k}, Rgb{255, 255, 255}, 40), 100) << "its caption is drawn";
}

// "Go" on the level-up panel pays the day, and pink hearts rise through the nursery view until
// the next day's board comes up a second later.
TEST_F(NurseryLook, HeartsRiseThroughTheViewWhenTheDayIsPaid) {
    Frames(360);
    ASSERT_TRUE(n.ChooseBabies());
    Frames(30);
    auto* day = game::DayManager::Instance();
    ASSERT_TRUE(day);
    engine::GameObject* actor = n.scene.CreateObject("Baby", day->actorParent);
    auto* baby = actor->AddComponent<game::PlayerObject>();
    baby->isCorrectPlay = true;
    baby->finalCredit = 40;
    day->allActors = {baby};
    day->miniGameCount = 1;
    game::GamePlayManager::Instance()->OnDayComplete();
    Frames(20);
    Click(PixelsOf(std::string(support::kLevelUpPanel) + "/Go"));
    // Heart-pink pixels of the room below the banner (red well above green, blue above green:
    // not the peach mat, the lilac cushions or skin) and their mean height from the bottom.
    auto measure = [&](const engine::sdl::FrameImage& image, double& meanY) {
        int count = 0;
        double sumY = 0;
        for (int y = 0; y < image.height - 100; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgb c = Unpack(image.At(x, y));
                if (c.r - c.g > 45 && c.b - c.g > 15) { ++count; sumY += y; }
            }
        meanY = count ? sumY / count : 0;
        return count;
    };
    Frames(28);
    double lowY = 0, highY = 0;
    const int early = measure(Shot("hearts-rising"), lowY);
    Frames(20);
    const int late = measure(Shot("hearts-risen"), highY);
    EXPECT_GT(early, 400) << "hearts are on screen";
    EXPECT_GT(late, 400);
    EXPECT_GT(highY, lowY + 40) << "and they rise";
}

// The banner's "Settings" opens the settings with both switches on (green); a tap on the sound
// switch turns it grey; "Credits" opens the credits over it.
TEST_F(NurseryLook, SettingsWithTheirSwitchesThenCredits) {
    Frames(300);
    ASSERT_TRUE(n.ChooseBabies());  // the banner's buttons come back with the day
    Frames(5);
    Click(PixelsOf(support::kSettingsButton));
    Frames(10);
    const std::string panel = "GuiController/MainCanvas/SettingsScreen/Base/Panel";
    const auto on = Shot("settings");
    const Rgb good{0x5D, 0xBB, 0x63};
    EXPECT_GT(CountNear(on, PixelsOf(panel + "/Vibration"), good, 40), 300) << "vibration on";
    EXPECT_GT(CountNear(on, PixelsOf(panel + "/Sound"), good, 40), 300) << "sound on";
    EXPECT_GT(CountNear(on, PixelsOf(panel + "/Title"), kPlum), 150) << "\"Settings\"";

    Click(PixelsOf(panel + "/Sound"));
    Frames(5);
    const auto off = Shot("settings-sound-off");
    EXPECT_LT(CountNear(off, PixelsOf(panel + "/Sound"), good, 40), 50) << "sound off";
    EXPECT_GT(CountNear(off, PixelsOf(panel + "/Vibration"), good, 40), 300) << "vibration still on";

    // Two days paid: the credits show them as the best days.
    for (const int pay : {1500, 900}) game::LeaderBoardManager::GetInstance()->UploadScore(pay, 0);
    Frames(3);
    Click(PixelsOf(panel + "/Credits"));
    Frames(10);
    const std::string credits = "GuiController/MainCanvas/CreditsScreen/Base/Panel";
    const auto shot = Shot("credits");
    EXPECT_GT(CountNear(shot, PixelsOf(credits + "/Lib0"), kPlum), 60) << "\"SDL2\"";
    EXPECT_GT(CountNear(shot, PixelsOf(credits + "/Licence8"), kPlum), 60) << "libcurl's licence";
    EXPECT_EQ(n.Label(credits + "/BestDays"), "1.5K  ·  900");
    EXPECT_GT(CountNear(shot, PixelsOf(credits + "/BestDays"), kPlum), 60) << "the best days";
}

// The back key over the day's board asks before leaving: the prompt with its quit button.
TEST_F(NurseryLook, TheBackKeyAsksBeforeLeaving) {
    Frames(300);
    session->PostBackKey();  // Escape
    Frames(10);
    const std::string panel = "GuiController/MainCanvas/CrossPromotionScreen/Base/Panel";
    const auto shot = Shot("exit-prompt");
    EXPECT_GT(CountNear(shot, PixelsOf(panel + "/Title"), kPlum), 150) << "\"Leaving so soon?\"";
    EXPECT_GT(CountNear(shot, PixelsOf(panel + "/Exit"), Rgb{0xE4, 0x58, 0x58}, 40), 1000) << "the red quit button";
}

} // namespace


namespace {

const Rgb kGold{0xF2, 0xB7, 0x05};
const Rgb kGreen{0x5D, 0xBB, 0x63};

std::string Key(const std::string& suffix) { return engine::Application::Identifier() + "." + suffix; }

// A player back after 2 h 05 min: the welcome-back panel over the room; its video button plays
// the sponsor's overlay for 3 s after paying three times the amount.
TEST_F(NurseryLook, WelcomeBackThenTheVideoOverlay) {
    n.store().SetString(Key("appVersion"), engine::Application::Version());  // not a fresh install
    n.store().SetInt("isFirstTime", 0);
    n.store().SetString(Key("PauseTime"), engine::Clock::LocalDateTimeText(engine::Clock::Now() - std::chrono::minutes(125)));
    n.store().SetInt(Key("upgrade3"), 2);
    Frames(300);
    const auto shot = Shot("welcome-back");
    const std::string panel(support::kWelcomePanel);
    EXPECT_GT(CountNear(shot, PixelsOf(panel + "/Away/Offline"), kPlum), 150) << "\"2 h 05 min away\"";
    EXPECT_GT(CountNear(shot, PixelsOf(panel + "/Total"), kPlum), 60) << "the total";
    EXPECT_GT(CountNear(shot, PixelsOf(panel + "/WatchVideo"), kGold, 40), 1500) << "the gold video button";

    auto* gpm = game::GamePlayManager::Instance();
    const engine::Credit before = gpm->m_playerCredit;
    Click(PixelsOf(panel + "/WatchVideo"));
    EXPECT_EQ(gpm->m_playerCredit, before + 3 * 312);
    Frames(60);
    const auto video = Shot("video");
    const std::string overlay(support::kVideoOverlay);
    EXPECT_GT(CountNear(video, PixelsOf(overlay + "/Base/Screen"), Rgb{0xA7, 0xC7, 0xE7}, 40), 20000) << "the video's stage";
    EXPECT_GT(CountNear(video, PixelsOf(overlay + "/Base/Progress"), kGold, 60), 100) << "the progress bar fills";
    EXPECT_LT(CountNear(video, PixelsOf(panel + "/WatchVideo"), kGold, 40), 100) << "the game is covered";
    Frames(150);
    EXPECT_FALSE(n.Visible(overlay + "/Base"));
}

// The upgrade pop-up with both tracks affordable; buying the idle level leaves too little for
// the quest level, whose button fades. Then the reputation screen with its video button.
TEST_F(NurseryLook, UpgradePopUpThenReputation) {
    Frames(300);
    ASSERT_TRUE(n.ChooseBabies());
    Frames(30);
    const std::string button = std::string(support::kDayScreen) + "/BottomBar/UpgradeBtn";
    const auto day = Shot("day-upgrade-badge");
    EXPECT_GT(CountNear(day, PixelsOf(button + "/Badge"), Rgb{0xE4, 0x58, 0x58}, 60), 150) << "the badge: affordable";
    Click(PixelsOf(button));
    Frames(10);
    Frames(10);
    const std::string panel(support::kUpgradePanel);
    const auto both = Shot("upgrades");
    EXPECT_GT(CountNear(both, PixelsOf(panel + "/Idle/Buy"), kGreen, 40), 1500) << "idle affordable";
    EXPECT_GT(CountNear(both, PixelsOf(panel + "/Quest/Buy"), kGreen, 40), 1500) << "quest affordable";
    EXPECT_GT(CountNear(both, PixelsOf(panel + "/Idle/Gives"), kPlum), 100) << "what the next level gives";

    Click(PixelsOf(panel + "/Idle/Buy"));
    Frames(5);
    const auto after = Shot("upgrades-bought");
    EXPECT_EQ(game::GamePlayManager::Instance()->currIdleUpgrade, 2);
    EXPECT_LT(CountNear(after, PixelsOf(panel + "/Quest/Buy"), kGreen, 40), 300) << "quest now out of reach: faded";
    Click(PixelsOf(panel + "/CloseUpgradePopUp"));
    EXPECT_FALSE(n.Visible(panel));

    game::ReputationUpgradeScreen::Instance()->InitScreen();
    Frames(10);
    const std::string rep(support::kReputationPanel);
    const auto shot = Shot("reputation");
    EXPECT_GT(CountNear(shot, PixelsOf(rep + "/FakeNews"), kGold, 40), 3000) << "the video button, enabled";
    EXPECT_GT(CountNear(shot, PixelsOf(rep + "/Effects/FriendShift"), Rgb{0xE4, 0x58, 0x58}, 60), 30) << "friend falls";
}

// Every wall of the room reads as the nursery's cream wherever the camera looks from: the sun
// lights the back wall, and the side walls, which it never reaches, do not fall into grey. The
// camera stands at the day view, turned as a close-up on a side chair turns it, and at the
// day's end.
TEST_F(NurseryLook, TheRoomsWallsAreCreamFromTheDayViewAndTheDaysEnd) {
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    Frames(30);
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);
    const struct {
        const char* view;
        float turn;  // degrees to the right of the viewpoint's heading
        const char* wall;
        glm::vec3 face;  // the side facing the room
    } cases[] = {
        {"DayView", 0, "BackWall", {0, 0, -1}},     {"DayView", -35, "LeftWall", {1, 0, 0}},
        {"DayView", 35, "RightWall", {-1, 0, 0}},   {"DayEndView", 0, "BackWall", {0, 0, -1}},
        {"DayEndView", 0, "RightWall", {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " turned " + std::to_string(int(c.turn)) + ", " + c.wall);
        const engine::GameObject* view = n.Find(std::string("Stage/") + c.view);
        const engine::GameObject* wall = n.Find(std::string("Stage/Set/") + c.wall);
        ASSERT_TRUE(view && wall);
        cam->transform().SetPosition(view->transform().Position());
        cam->transform().SetRotation(glm::angleAxis(glm::radians(c.turn), glm::vec3(0, 1, 0)) * view->transform().Rotation());
        const auto image = Shot(std::string("walls-") + c.view + "-" + c.wall);
        int samples = 0;
        const Rgb seen = look::MedianFaceColour(image, *cam, wall->transform(), c.face, &samples);
        EXPECT_GT(samples, 20) << "in view from here";
        EXPECT_LT(Distance(seen, Rgb{0xF6, 0xEB, 0xDD}), 45) << samples << " points read " << seen.r << "," << seen.g << "," << seen.b;
    }
}

} // namespace
