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

#include <algorithm>
#include <functional>

namespace {

using look::Distance;
using look::Rgb;
using look::Unpack;
using game::MiniGameType;

const Rgb kPlum{0x3D, 0x2C, 0x4E};
const Rgb kGoldInk{0xB0, 0x80, 0x00};  // the verdict's gold, deep enough to read on white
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
    CheckResult("spoon", kGoldInk);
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
    CheckResult("rattle", kGoldInk);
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

// Rocked too fast, the baby cries and "Slower!" stands in plum over the view, clear of the baby.
TEST_F(MiniGameLook, RockedTooFastTheViewSaysSlower) {
    auto* g = Start<game::RockingChairMiniGame>(MiniGameType::RockingChair);
    ASSERT_TRUE(g);
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    Press({w * 0.5f, h * 0.4f});
    for (int i = 0; i < 60 && g->fillValue < game::RockingChairMiniGame::kBandHigh + 0.05f; ++i) {
        Move({w * 0.7f, h * 0.4f}, 4);
        Move({w * 0.5f, h * 0.4f}, 4);
    }
    const auto image = Shot("rocking-too-fast");
    const std::string hint = kCanvas + "/RockingChairMiniGameScreen/Base/TooFast";
    ASSERT_TRUE(n.Visible(hint));
    EXPECT_GT(CountNear(image, PixelsOf(hint + "/Text"), kPlum), 150) << "\"Slower!\"";
    const game::PlayerObject* baby = game::DayManager::Instance()->CurrActor();
    ASSERT_TRUE(baby);
    const glm::vec2 crown = ScreenOf(baby->HeadPosition() + glm::vec3(0, 0.2f, 0));  // the top of the head
    EXPECT_GT(PixelsOf(hint).y, crown.y) << "above the baby's head, not over it";
    Release({w * 0.5f, h * 0.4f});
}

// The horse and its rockers are one piece: at the finger's farthest swing either way the rockers
// still touch the floor along their arc, and each leg stands on a rocker drawn right under it.
TEST_F(MiniGameLook, TheRockersRollUnderTheLegsAtEitherFullTilt) {
    auto* g = Start<game::RockingChairMiniGame>(MiniGameType::RockingChair);
    ASSERT_TRUE(g && g->horseTrans);
    const engine::Transform* frame = g->horseTrans->Find("Frame");
    ASSERT_TRUE(frame);
    std::vector<const engine::Transform*> rockers, legs;
    for (int i = 0; i < frame->ChildCount(); ++i) {
        const engine::Transform* part = frame->GetChild(i);
        const std::string& name = part->gameObject().Name();
        if (name == "Rocker") rockers.push_back(part);
        // The legs nearer the camera: the far ones stand right behind them.
        if ((name == "LegF" || name == "LegB") && part->localPosition.z < 0) legs.push_back(part);
    }
    ASSERT_FALSE(rockers.empty());
    ASSERT_EQ(legs.size(), 2u);
    const float floorY = g->horseTrans->Parent()->Position().y;
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    const struct {
        const char* name;
        float fingerX;  // viewport widths; the swing is clamped at 0.3 from the press
        float tilt;     // degrees, as the game sets it
    } swings[] = {{"left", 0.9f, -20.0f}, {"right", 0.1f, 20.0f}};
    for (const auto& s : swings) {
        SCOPED_TRACE(s.name);
        Press({w * 0.5f, h * 0.4f});
        Move({w * s.fingerX, h * 0.4f}, 8);
        const auto image = Shot(std::string("rocking-tilt-") + s.name);
        float tilt = g->horseTrans->LocalEulerAngles().z;
        if (tilt > 180.0f) tilt -= 360.0f;
        EXPECT_NEAR(tilt, s.tilt, 0.5f) << "the full tilt";
        // The lowest corner of all the boards is on the floor: none sinks into it, none lifts off.
        float lowest = 1e9f;
        for (const engine::Transform* r : rockers)
            for (float x : {-0.5f, 0.5f}) lowest = std::min(lowest, r->TransformPoint({x, -0.5f, 0}).y);
        EXPECT_NEAR(lowest, floorY, 0.012f) << "the rockers roll on the floor";
        for (size_t i = 0; i < legs.size(); ++i) {
            const glm::vec2 foot = ScreenOf(legs[i]->TransformPoint({0, -1, 0}));
            // Image rows count up from the bottom: the rocker shows just below the foot.
            EXPECT_GT(CountNear(image, {foot.x - 6, foot.y - 10, 12, 12}, Rgb{0xA7, 0xC7, 0xE7}, 70), 20)
                << "a sky-blue rocker under leg " << i << " at " << foot.x << "," << foot.y;
        }
        Release({w * s.fingerX, h * 0.4f});
        Frames(30);
    }
}

// Every set a care game plays in, each level of the games played at several places included,
// shows its back wall in the nursery's cream as the player sees it: however a set is turned, no
// wall falls into a shade of its own.
struct CareSet {
    const char* name;
    MiniGameType type;
    int level;  // which of the game's levels is played; -1 for a game with one set
};

void PrintTo(const CareSet& set, std::ostream* os) { *os << set.name; }

class CareSetLook : public MiniGameLook, public ::testing::WithParamInterface<CareSet> {};

TEST_P(CareSetLook, TheBackWallIsTheNurserysCream) {
    const CareSet& set = GetParam();
    auto* manager = game::MinigameManager::Instance();
    ASSERT_TRUE(manager);
    game::MinigameBase* g = manager->GameOf(set.type);
    ASSERT_TRUE(g);
    // Only the level under test is left to be drawn.
    if (auto* spoon = dynamic_cast<game::SpoonFeedMiniGame*>(g)) {
        ASSERT_LT(size_t(set.level), spoon->levelArray.size());
        spoon->levelArray = {spoon->levelArray[size_t(set.level)]};
    } else if (auto* shake = dynamic_cast<game::ShakeToyMiniGame*>(g)) {
        ASSERT_LT(size_t(set.level), shake->levelArray.size());
        shake->levelArray = {shake->levelArray[size_t(set.level)]};
    }
    ASSERT_TRUE(Start<game::MinigameBase>(set.type));
    Frames(20);
    const auto image = Shot(std::string("wall-") + set.name);
    // The wall of the set in play: of the game's walls, the one nearest the camera.
    const glm::vec3 eye = engine::Camera::Main()->transform().Position();
    const engine::Transform* wall = nullptr;
    std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& t) {
        if (t.gameObject().Name() == "Wall" && (!wall || glm::distance(t.Position(), eye) < glm::distance(wall->Position(), eye)))
            wall = &t;
        for (int i = 0; i < t.ChildCount(); ++i) visit(*t.GetChild(i));
    };
    visit(g->baseGO->transform());
    ASSERT_TRUE(wall);
    const Rgb seen = look::MedianFaceColour(image, *engine::Camera::Main(), *wall, {0, 0, -1});
    EXPECT_LT(Distance(seen, Rgb{0xF6, 0xEB, 0xDD}), 45) << "the wall reads " << seen.r << "," << seen.g << "," << seen.b;
}

INSTANTIATE_TEST_SUITE_P(EveryCareSet, CareSetLook,
                         ::testing::Values(CareSet{"spoon-chair", MiniGameType::SpoonFeeding, 0},
                                           CareSet{"spoon-chair-turned", MiniGameType::SpoonFeeding, 1},
                                           CareSet{"spoon-mat", MiniGameType::SpoonFeeding, 2},
                                           CareSet{"rattle-0", MiniGameType::ShakingToy, 0},
                                           CareSet{"rattle-1", MiniGameType::ShakingToy, 1},
                                           CareSet{"rattle-2", MiniGameType::ShakingToy, 2},
                                           CareSet{"horse", MiniGameType::RockingChair, -1},
                                           CareSet{"balloons", MiniGameType::BalloonBlow, -1}),
                         [](const ::testing::TestParamInfo<CareSet>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// One pump at every window shape: the one on the screen that the player drags. The set shows only
// the hose and its nozzle, where the balloon grows in view above the pump, never behind it.
struct WindowShape {
    int w, h;
};
void PrintTo(const WindowShape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

class BalloonPumpLook : public look::NurseryLookTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    BalloonPumpLook() : NurseryLookTest("minigame-") {}
};

TEST_P(BalloonPumpLook, TheBalloonGrowsInViewOverTheOnePump) {
    const WindowShape shape = GetParam();
    engine::SessionDesc desc;
    desc.width = shape.w;
    desc.height = shape.h;
    desc.allowInvisible = true;
    desc.vsync = false;
    desc.audio = false;
    std::string error;
    session = engine::SdlSession::Open(desc, error);
    ASSERT_TRUE(session) << error;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    auto* g = dynamic_cast<game::BalloonBlowMiniGame*>(n.CareFor(MiniGameType::BalloonBlow));
    ASSERT_TRUE(g && g->balloon);
    g->balloon->transform().localScale = glm::vec3(2.0f);  // well blown, short of the burst
    session->Attach(n.loop);
    Frames(3);
    const std::string size = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    const auto image = Shot("balloon-pump-" + size);
    const engine::Rect pump = PixelsOf(kCanvas + "/BalloonBlowMiniGameScreen/Base/Blow/Pump");
    const glm::vec3 skin = engine::Camera::Main()->WorldToScreenPoint(g->balloon->transform().TransformPoint({0, 0.08f, 0}));
    EXPECT_GT(skin.x, 0);
    EXPECT_LT(skin.x, float(shape.w));
    EXPECT_GT(skin.y, 0);
    EXPECT_LT(skin.y, float(shape.h));
    EXPECT_FALSE(pump.Contains({skin.x, skin.y})) << "the balloon is not behind the pump";
    for (const char* part : {"Barrel", "Rod", "Grip", "Foot"})
        EXPECT_FALSE(g->ballSpawnPoint->Parent()->Find(part)) << "a second pump's " << part << " in the set";
}

INSTANTIATE_TEST_SUITE_P(EveryShape, BalloonPumpLook,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{360, 800}, WindowShape{960, 540}, WindowShape{800, 800},
                                           WindowShape{1080, 2400}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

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
    CheckResult("balloon", kGoldInk);
}

} // namespace
