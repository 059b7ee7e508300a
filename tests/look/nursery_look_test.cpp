// The nursery as a player sees it, drawn with no display: the preloader with the game's name
// and its loading bar, then the room with the credits banner, then the level-up panel at the end
// of a day, whose "Go" pays the day when clicked. Each frame checked is also written as a PNG
// next to the test binary (nursery-*.png) for people to look at.
#include "look_fixture.h"
#include "support/nursery.h"

#include "engine/core/scene.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/day_manager.h"
#include "game/core/game_play_manager.h"
#include "game/core/player_object.h"
#include "game/economy/reward_notifier.h"

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;

const Rgb kPlum{0x3D, 0x2C, 0x4E};

class NurseryLook : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SessionDesc desc;
        desc.allowInvisible = true;
        desc.vsync = false;
        desc.audio = false;
        std::string error;
        session = engine::SdlSession::Open(desc, error);
        ASSERT_TRUE(session) << error;
        session->Attach(n.loop);
        n.Build();
    }
    void TearDown() override {
        if (session) session->Detach();
        n.scene.Clear();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session->Frame(n.loop, 1.0 / 60);
            session->Present();
        }
    }
    engine::sdl::FrameImage Shot(const std::string& name) {
        session->Frame(n.loop, 1.0 / 60);
        engine::sdl::FrameImage image = session->Capture();
        session->Present();
        std::string error;
        EXPECT_TRUE(engine::sdl::WritePng(image, "nursery-" + name + ".png", error)) << error;
        return image;
    }
    engine::Rect PixelsOf(std::string_view path) const {
        const engine::GameObject* o = n.Find(path);
        EXPECT_TRUE(o) << path;
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->CanvasRect();
        const float k = engine::Canvas::ScaleFactor();
        return {r.x * k, r.y * k, r.w * k, r.h * k};
    }
    // Pixels within the rectangle close to the colour.
    static int CountNear(const engine::sdl::FrameImage& image, engine::Rect r, Rgb colour, int tolerance = 60) {
        int count = 0;
        for (int y = int(r.y); y < int(r.y + r.h); ++y)
            for (int x = int(r.x); x < int(r.x + r.w); ++x)
                if (Distance(Unpack(image.At(x, y)), colour) < tolerance) ++count;
        return count;
    }
    void Click(engine::Rect r) {
        const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        session->PostMouseButton(centre, true);
        Frames(1);
        session->PostMouseButton(centre, false);
        Frames(1);
    }

    support::Nursery n;
    std::unique_ptr<engine::SdlSession> session;
};

TEST_F(NurseryLook, PreloaderThenRoomWithBannerThenLevelUpPanel) {
    Frames(60);
    const auto pre = Shot("preloader");
    EXPECT_GT(CountNear(pre, PixelsOf(std::string(support::kPreloader) + "/Base/Title"), kPlum), 200)
        << "the game's name is written on the splash";

    Frames(300);  // past the load at 2.5 s and the fade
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

// The banner's "Set" opens the settings with both switches on (green); a tap on the sound
// switch turns it grey; "Credits" opens the credits over it.
TEST_F(NurseryLook, SettingsWithTheirSwitchesThenCredits) {
    Frames(300);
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

    Click(PixelsOf(panel + "/Credits"));
    Frames(10);
    const std::string credits = "GuiController/MainCanvas/CreditsScreen/Base/Panel";
    const auto shot = Shot("credits");
    EXPECT_GT(CountNear(shot, PixelsOf(credits + "/Lib0"), kPlum), 60) << "\"SDL2\"";
    EXPECT_GT(CountNear(shot, PixelsOf(credits + "/Licence8"), kPlum), 60) << "libcurl's licence";
}

} // namespace

