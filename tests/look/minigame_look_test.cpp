// Each care game as a player sees it mid-play and its result screen, drawn with no display, in
// a real day: the board chosen, the crying baby tapped, the right action picked from the menu.
// The spoon on its way to the mouth with "FEED : n", the rattle over its starred points with
// their markers and time bar, the rocking horse tilted with its calm meter, a balloon on the
// pump. Each frame checked is also written as a PNG next to the test binary (minigame-*.png).
#include "look_fixture.h"
#include "harness/nursery.h"

#include "engine/core/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/character_collider.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/input/touch_script.h"
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/minigames/minigame_manager.h"
#include "game/minigames/rocking_chair/rocking_chair_minigame.h"
#include "game/minigames/shaking_toy/shake_toy_level.h"
#include "game/minigames/shaking_toy/shake_toy_minigame.h"
#include "game/minigames/spoon_feeding/spoon_feed_level.h"
#include "game/minigames/spoon_feeding/spoon_feed_minigame.h"

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;
using game::MiniGameType;

const Rgb kPlum{0x3D, 0x2C, 0x4E};
const Rgb kGold{0xF2, 0xB7, 0x05};
const Rgb kGrey{0x8A, 0x8A, 0x8A};
const std::string kCanvas(support::kMainCanvas);
const std::string kResult = kCanvas + "/MiniGameResultScreen/Base/Panel";

class MiniGameLook : public look::NurseryLookTest {
protected:
    MiniGameLook() : NurseryLookTest("minigame-") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenSession());
        // Past the preloader, the fade and the board without drawing them: other look tests show those.
        n.Boot();
        n.WaitForFade();
        ASSERT_TRUE(n.ChooseBabies());
        session->Attach(n.loop);
    }
    // Time passes with nothing to look at.
    void Wait(double seconds) {
        session->Detach();
        n.RunSeconds(seconds);
        session->Attach(n.loop);
    }
    // Waits for the first need, makes it `type` (a baby who wants exactly this game), taps the
    // baby and the right action in the menu.
    template <class G>
    G* Start(MiniGameType type) {
        game::MinigameBase* g = n.CareFor(type, [this](double seconds) { Wait(seconds); });
        EXPECT_TRUE(g) << "a need comes in the first seconds of the day, and its menu answers it";
        return dynamic_cast<G*>(g);
    }
    static glm::vec2 ScreenOf(const glm::vec3& w) { return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(w)); }
    void Press(glm::vec2 at) {
        engine::Input::InjectPointerDown(at);
        Frames(1);
    }
    void Move(glm::vec2 at, int frames = 1) {
        engine::Input::InjectPointerMove(at);
        Frames(frames);
    }
    void Release(glm::vec2 at) {
        engine::Input::InjectPointerUp(at);
        Frames(1);
    }
    void CheckResult(const std::string& name, Rgb verdictColour) {
        Frames(12);
        const auto result = Shot(name + "-result");
        EXPECT_GT(CountNear(result, PixelsOf(kResult + "/Day"), kPlum), 100) << "\"DAY 1\"";
        EXPECT_GT(CountNear(result, PixelsOf(kResult + "/Score"), verdictColour, 40), 300) << "the verdict in its colour";
        EXPECT_GT(CountNear(result, PixelsOf(kResult + "/Detail"), kPlum), 60) << "the detail line";
        EXPECT_TRUE(n.Visible(kResult + "/Markers/Marker0/Tick")) << "the baby just cared for is ticked";
    }

};

TEST_F(MiniGameLook, SpoonOnItsWayToTheMouthThenPerfect) {
    auto* g = Start<game::SpoonFeedMiniGame>(MiniGameType::SpoonFeeding);
    ASSERT_TRUE(g && g->currLevel);
    const glm::vec2 mouth = ScreenOf(g->currLevel->refObj->Position());
    for (int spoon = 0; spoon < g->currLevel->maxSpoon; ++spoon) {
        const glm::vec2 from = ScreenOf(g->spoonTrans->Position());
        Press(from);
        for (int i = 1; i <= 10; ++i) Move(from + (mouth - from) * (float(i) / 10.0f), 2);
        if (spoon == 1) {
            const auto mid = Shot("spoon-play");
            EXPECT_GT(CountNear(mid, PixelsOf(kCanvas + "/SpoonFeedGameScreen/Base/FeedsPanel/Feeds"), kPlum), 100) << "\"FEED : n\"";
            // The spoon's handle (sky blue) is drawn right where the finger holds it.
            EXPECT_GT(CountNear(mid, {mouth.x - 80, mouth.y - 80, 160, 160}, Rgb{0xA7, 0xC7, 0xE7}, 80), 30);
        }
        Release(mouth);
        n.RunSeconds(1.6);  // the spoon travels and comes back; nothing to look at meanwhile
    }
    CheckResult("spoon", kGold);
}

// Before it is picked up the rattle stands on the floor, head and handle in view.
TEST_F(MiniGameLook, TheRattleWaitsWholeOnTheFloor) {
    auto* g = Start<game::ShakeToyMiniGame>(MiniGameType::ShakingToy);
    ASSERT_TRUE(g);
    Frames(20);
    const auto start = Shot("rattle-start");
    const glm::vec2 head = ScreenOf(g->shakerTrans->Position());
    const glm::vec2 handle = ScreenOf(g->shakerTrans->TransformPoint({0, -0.1f, 0}));
    EXPECT_GT(CountNear(start, {head.x - 20, head.y - 10, 40, 30}, Rgb{0xCD, 0xB4, 0xDB}, 50), 80) << "the lilac head";
    EXPECT_GT(CountNear(start, {handle.x - 6, handle.y - 10, 12, 20}, Rgb{0xA7, 0xC7, 0xE7}, 60), 40) << "the sky-blue handle";
}

TEST_F(MiniGameLook, RattleOverItsStarsThenPerfect) {
    auto* g = Start<game::ShakeToyMiniGame>(MiniGameType::ShakingToy);
    ASSERT_TRUE(g && g->currLevel);
    Press(ScreenOf(g->shakerTrans->Position()));
    const float z = g->initShakerPos.z;
    for (size_t k = 0; k < g->currLevel->refObj.size(); ++k) {
        const glm::vec3 p = g->currLevel->refObj[k]->Position();
        Move(ScreenOf({p.x + 0.02f, p.y, z}), 3);
        for (int s = 0; s < 5; ++s) {
            Move(ScreenOf({p.x - 0.1f, p.y, z}), 3);
            if (k == 0 && s == 2) {
                const auto mid = Shot("rattle-play");
                EXPECT_GT(CountNear(mid, PixelsOf(kCanvas + "/ShakeToyMiniGameScreen/Base/Timer/Fill"), Rgb{0x5D, 0xBB, 0x63}, 40), 500)
                    << "the time bar";
                EXPECT_GT(CountNear(mid, PixelsOf(kCanvas + "/ShakeToyMiniGameScreen/Base/Markers/Marker1"), Rgb{0xF9, 0xE7, 0x9F}, 60), 200)
                    << "a marker over the next point";
            }
            if (s < 4) Move(ScreenOf({p.x + 0.1f, p.y, z}), 3);
        }
        Move(ScreenOf({p.x + 0.6f, p.y + 0.6f, z}), 2);
    }
    Release(ScreenOf(g->initShakerPos));
    CheckResult("rattle", kGold);
}

TEST_F(MiniGameLook, RockingHorseTiltedWithItsMeterThenPoor) {
    auto* g = Start<game::RockingChairMiniGame>(MiniGameType::RockingChair);
    ASSERT_TRUE(g);
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    Press({w * 0.5f, h * 0.4f});
    for (int i = 0; i < 6; ++i) {
        Move({w * 0.7f, h * 0.4f}, 5);
        Move({w * 0.5f, h * 0.4f}, 5);
    }
    Move({w * 0.72f, h * 0.4f}, 6);
    const auto mid = Shot("rocking-play");
    EXPECT_GT(CountNear(mid, PixelsOf(kCanvas + "/RockingChairMiniGameScreen/Base/Meter/Calm"), Rgb{0xBF, 0xE3, 0xD0}, 30), 300)
        << "the calm band on the meter";
    Release({w * 0.72f, h * 0.4f});
    // Left alone the meter sinks: too few seconds in the band. Nothing to look at meanwhile.
    session->Detach();
    n.RunSeconds(21);
    session->Attach(n.loop);
    CheckResult("rocking", kGrey);
}

TEST_F(MiniGameLook, BalloonOnThePumpThenLaidOut) {
    auto* g = Start<game::BalloonBlowMiniGame>(MiniGameType::BalloonBlow);
    ASSERT_TRUE(g);
    const std::string handle = kCanvas + "/BalloonBlowMiniGameScreen/Base/Blow/Pump/Handle";
    for (int b = 0; b < g->totalBalloonCounter; ++b) {
        for (int stroke = 0; stroke < 5; ++stroke) {
            const engine::Rect r = PixelsOf(handle);
            const glm::vec2 top{r.x + r.w / 2, r.y + r.h / 2};
            Press(top);
            for (int i = 1; i <= 6; ++i) Move(top - glm::vec2(0, 25.0f * float(i)), 1);
            for (int i = 5; i >= 0; --i) Move(top - glm::vec2(0, 25.0f * float(i)), 1);
            Release(top);
        }
        if (b == 0) {
            const auto mid = Shot("balloon-play");
            EXPECT_GT(CountNear(mid, PixelsOf(kCanvas + "/BalloonBlowMiniGameScreen/Base/Blow/Tie"), Rgb{0x5D, 0xBB, 0x63}, 40), 500)
                << "the tie button";
        }
        const engine::Rect tie = PixelsOf(kCanvas + "/BalloonBlowMiniGameScreen/Base/Blow/Tie");
        session->PostMouseButton({tie.x + tie.w / 2, tie.y + tie.h / 2}, true);
        Frames(1);
        session->PostMouseButton({tie.x + tie.w / 2, tie.y + tie.h / 2}, false);
        Frames(75);
    }
    const auto laid = Shot("balloon-popping");
    // Taps where the balloons are drawn pop them.
    std::vector<engine::GameObject*> left(g->popBalloonList);
    for (engine::GameObject* b : left) {
        const auto* box = b->GetComponent<engine::BoxCollider>();
        const glm::vec2 at = ScreenOf(b->transform().TransformPoint(box->center));
        engine::Input::InjectPointerDown(at);
        Frames(1);
        engine::Input::InjectPointerUp(at);
        Frames(10);
        EXPECT_FALSE(b->ActiveSelf()) << "the tap pops the balloon";
    }
    CheckResult("balloon", kGold);
}

} // namespace
