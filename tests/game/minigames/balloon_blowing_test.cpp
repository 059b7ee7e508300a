// Balloon blowing played with a finger: the pump handle dragged down blows air in, the balloon
// loses air between pumps and bursts above 3.3, the tie button sends it up, and the laid-out
// balloons pop under taps until the verdict.
#include "play_fixture.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/world/audio_manager.h"
#include "support/sound_probe.h"

namespace {

using game::BalloonBlowMiniGame;
using game::MiniGameType;

const std::string kBlow = std::string(support::kMainCanvas) + "/BalloonBlowMiniGameScreen/Base/Blow";
const std::string kHandle = kBlow + "/Pump/Handle";

class BalloonBlowing : public minigame_test::Play {
protected:
    BalloonBlowMiniGame* game = nullptr;
    void SetUp() override {
        Play::SetUp();
        game = Start<BalloonBlowMiniGame>(MiniGameType::BalloonBlow);
        ASSERT_TRUE(game);
    }
    glm::vec2 HandleAt() const {
        return engine::Canvas::CanvasToScreen(n.Find(kHandle)->GetComponent<engine::RectTransform>()->CanvasRect().Center());
    }
    float Scale() const { return game->balloon->transform().localScale.x; }
    // Strokes of the handle: down its whole travel and back up, `strokes` times.
    void Pump(int strokes) {
        for (int s = 0; s < strokes; ++s) {
            const glm::vec2 top = HandleAt();
            engine::Input::InjectPointerDown(top);
            n.RunFrames(1);
            const float travel = 100.0f * engine::Canvas::ScaleFactor();
            for (int i = 1; i <= 5; ++i) MoveTo(top - glm::vec2(0, travel * float(i) / 5.0f));
            for (int i = 4; i >= 0; --i) MoveTo(top - glm::vec2(0, travel * float(i) / 5.0f));
            Release(top);
        }
    }
    void Tie() { ASSERT_TRUE(n.Tap(kBlow + "/Tie")); }
};

TEST_F(BalloonBlowing, ThreeToFiveBalloonsAreBlownOneAfterAnother) {
    EXPECT_GE(game->totalBalloonCounter, 3);
    EXPECT_LE(game->totalBalloonCounter, 5);
    ASSERT_TRUE(game->balloon);
    EXPECT_EQ(n.Label(std::string(support::kMainCanvas) + "/BalloonBlowMiniGameScreen/Base/CountPanel/Count"), "1");
}

// The counter says what it counts: "Balloon", the one being blown, and how many this play has.
TEST_F(BalloonBlowing, TheCounterReadsBalloonThisOneOfThePlaysCount) {
    const std::string panel = std::string(support::kMainCanvas) + "/BalloonBlowMiniGameScreen/Base/CountPanel";
    game->totalBalloonCounter = 4;  // drawn at the start; the count shown follows the play's own
    game->currBalloonCounter = 0;
    game->SpawnNextBalloon();
    for (int k = 1; k <= game->totalBalloonCounter; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(n.Label(panel + "/Caption") + " " + n.Label(panel + "/Count") + n.Label(panel + "/Total"),
                  "Balloon " + std::to_string(k) + "/4");
        Pump(3);
        Tie();
        n.RunSeconds(1.1);
    }
    EXPECT_FALSE(game->isInBalloonBlowState);
}

TEST_F(BalloonBlowing, DraggingTheHandleDownInflatesAndUpDoesNot) {
    const float before = Scale();
    const glm::vec2 top = HandleAt();
    engine::Input::InjectPointerDown(top);
    n.RunFrames(1);
    MoveTo(top + glm::vec2(0, 30), 2);  // up: no air
    EXPECT_FLOAT_EQ(Scale(), before);
    Release(top + glm::vec2(0, 30));
    Pump(2);
    EXPECT_GT(Scale(), before + 0.3f);  // two strokes of 100 units, 0.0025 a unit, less the leak
    // The handle stays between its stops.
    const float y = n.Find(kHandle)->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    EXPECT_GE(y, 75.0f);
    EXPECT_LE(y, 175.0f);
}

TEST_F(BalloonBlowing, APumpedBalloonLeftAloneShrinksBackAndStops) {
    Pump(1);
    const float pumped = Scale();
    n.RunFrames(3);
    EXPECT_LT(Scale(), pumped);
    n.RunSeconds(5);
    EXPECT_LE(Scale(), 1.05f);
    EXPECT_GT(Scale(), 1.0f - 0.01f);
    EXPECT_FALSE(game->isAirPumpingStarted);
}

TEST_F(BalloonBlowing, ABalloonBlownPastTheBurstSizeIsRecordedAsNothingAndPops) {
    support::SoundProbe probe;
    auto* audio = game::AudioManager::Instance();
    ASSERT_TRUE(audio && audio->balloonPopSound.size() == 2);
    while (game->scaleList.empty()) Pump(1);
    EXPECT_EQ(probe.Audible(audio->balloonPopSound[0]) + probe.Audible(audio->balloonPopSound[1]), 1) << "the burst is a balloon's pop";
    ASSERT_EQ(game->scaleList.size(), 1u);
    EXPECT_EQ(game->scaleList[0].scaleVec, glm::vec3(0.0f));
    n.RunSeconds(1.1);
    EXPECT_EQ(game->currBalloonCounter, 2);
}

TEST_F(BalloonBlowing, TiedBalloonsFloatAwayAndAreLaidOutForPopping) {
    const int total = game->totalBalloonCounter;
    for (int i = 0; i < total; ++i) {
        Pump(5);
        Tie();
        Tie();  // a second press records nothing more
        EXPECT_EQ(int(game->scaleList.size()), i + 1);
        const float y0 = game->balloon->transform().Position().y;
        n.RunSeconds(0.5);
        if (game->balloon) { EXPECT_GT(game->balloon->transform().Position().y, y0 + 0.5f); }
        n.RunSeconds(0.6);
    }
    EXPECT_FALSE(game->isInBalloonBlowState);
    EXPECT_FALSE(n.Visible(kBlow));
    ASSERT_EQ(game->balloonParent->ChildCount(), total);
    for (int i = 0; i < total; ++i) {
        const glm::vec3 p = game->balloonParent->GetChild(i)->localPosition;
        EXPECT_NEAR(p.x, 0.45f * float(i) - 0.225f * float(total - 1), 1e-5f);
        EXPECT_FLOAT_EQ(p.y, i % 2 == 0 ? 0.2f : -0.5f);
    }
    EXPECT_TRUE(n.log.Contains("count of baloonlist is " + std::to_string(game->popBalloonList.size())));

    // A tap on anything else pops nothing; taps on the balloons pop them, the last ends the play.
    game->OnBalloonClicked(&game->balloonParent->gameObject());
    EXPECT_FALSE(ResultShown());
    std::vector<engine::GameObject*> laid(game->popBalloonList);
    for (engine::GameObject* b : laid) {
        EXPECT_FALSE(ResultShown());
        game->OnBalloonClicked(b);
        EXPECT_FALSE(b->ActiveSelf());
    }
    ASSERT_TRUE(ResultShown());
    const game::BalloonSummary s = [&] {
        std::vector<glm::vec3> v;
        for (const auto& d : game->scaleList) v.push_back(d.scaleVec);
        return game::BalloonVerdict(v);
    }();
    EXPECT_EQ(Verdict(), game::VerdictWord(s.verdict));
    EXPECT_EQ(Detail(), std::to_string(s.bigBalloons) + " Balloons Complete");
    n.RunSeconds(0.2);  // the result screen takes input 0.1 s after it opens
    ASSERT_TRUE(n.Tap(minigame_test::kResultPanel + "/Close"));
    n.RunFrames(1);
    EXPECT_EQ(game->balloonParent->ChildCount(), 0);
}

TEST_F(BalloonBlowing, ThePoppingPhaseShowsItsBalloonsAndTapsPopThemPastABurstOne) {
    // Five balloons, the widest row; the first bursts (laid out at scale 0, it must catch no
    // tap), the rest are tied.
    game->totalBalloonCounter = 5;
    while (game->scaleList.empty()) Pump(1);
    n.RunSeconds(1.1);
    while (int(game->scaleList.size()) < game->totalBalloonCounter) {
        Pump(5);
        Tie();
        // Whatever moved the camera meanwhile (here: back over the nursery, as a stray glide
        // did), the laid-out balloons are put before it.
        if (int(game->scaleList.size()) == game->totalBalloonCounter) engine::Camera::Main()->transform().SetPosition({0, 1.7f, -2.6f});
        n.RunSeconds(1.1);
    }
    ASSERT_FALSE(game->isInBalloonBlowState);
    ASSERT_FALSE(game->popBalloonList.empty());
    std::vector<engine::GameObject*> laid(game->popBalloonList);
    for (engine::GameObject* b : laid) {
        const glm::vec3 v = engine::Camera::Main()->WorldToViewportPoint(b->transform().Position());
        EXPECT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << b->Name() << " out of view at " << v.x << ", " << v.y;
    }
    for (engine::GameObject* b : laid) {
        EXPECT_FALSE(ResultShown());
        const glm::vec2 at = ScreenOf(b->transform().Position());
        engine::Input::InjectPointerDown(at);
        n.RunFrames(2);
        engine::Input::InjectPointerUp(at);
        n.RunFrames(2);
        EXPECT_FALSE(b->ActiveSelf()) << "a tap on " << b->Name() << " did not pop it";
    }
    EXPECT_TRUE(ResultShown());
}

// Where a world box is drawn, in screen pixels.
engine::Rect ScreenBox(const engine::Transform& t, glm::vec3 lo, glm::vec3 hi) {
    glm::vec2 a{1e9f}, b{-1e9f};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const glm::vec2 s(engine::Camera::Main()->WorldToScreenPoint(t.TransformPoint(c)));
        a = glm::min(a, s);
        b = glm::max(b, s);
    }
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

bool Overlap(engine::Rect a, engine::Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

TEST_F(BalloonBlowing, ThePoppingPhaseSaysWhatToDoAndLaysEveryBalloonClearOfTheBabyAndThePumpAtEveryShape) {
    const std::string hint = std::string(support::kMainCanvas) + "/BalloonBlowMiniGameScreen/Base/PopHint";
    EXPECT_FALSE(n.Visible(hint)) << "not while blowing";
    ASSERT_TRUE(game->pumpStand);
    EXPECT_TRUE(game->pumpStand->ActiveSelf()) << "the hose stands by the pump while blowing";
    game->totalBalloonCounter = 5;  // the widest row
    while (int(game->scaleList.size()) < game->totalBalloonCounter) {
        Pump(8);  // big balloons, short of the burst
        Tie();
        n.RunSeconds(1.1);
    }
    ASSERT_FALSE(game->isInBalloonBlowState);
    EXPECT_TRUE(n.Visible(hint));
    EXPECT_EQ(n.Label(hint + "/Text"), "Pop the balloons!");
    EXPECT_FALSE(game->pumpStand->ActiveSelf()) << "the hose goes away with the pump";

    const engine::Transform* pump = game->ballSpawnPoint->Parent();  // the stand the balloons are blown on
    ASSERT_TRUE(pump);
    const struct { int w, h; } shapes[] = {{540, 960}, {360, 800}, {960, 540}, {800, 800}, {1080, 2400}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        engine::Screen::SetSize(shape.w, shape.h);
        n.RunFrames(2);  // the window took its new shape
        // A standing baby on its mark: about 0.4 wide and 0.95 tall.
        const engine::Rect babyRect = ScreenBox(*game->actorPos, {-0.2f, 0, -0.2f}, {0.2f, 0.95f, 0.2f});
        for (const engine::Transform* b : game->balloonParent->Children()) {
            if (b->LossyScale().x <= 0.01f) continue;  // a burst one is nothing to see
            const float r = 0.08f;  // the skin, in the balloon's own units, around a point 0.08 above the knot
            const engine::Rect skin = ScreenBox(*b, {-r, 0.08f - r, -r}, {r, 0.08f + r, r});
            EXPECT_GE(skin.x, 0);
            EXPECT_GE(skin.y, 0);
            EXPECT_LE(skin.x + skin.w, float(shape.w));
            EXPECT_LE(skin.y + skin.h, float(shape.h));
            EXPECT_FALSE(Overlap(skin, babyRect)) << b->gameObject().Name() << " covers the baby";
            EXPECT_FALSE(Overlap(skin, ScreenBox(*pump, {-0.15f, 0, -0.1f}, {0.15f, 0.93f, 0.1f}))) << b->gameObject().Name() << " covers the pump";
        }
    }
    engine::Screen::SetSize(540, 960);
    game->OnSelect();  // the next balloon game
    EXPECT_TRUE(game->pumpStand->ActiveSelf()) << "the hose is back for the next game";
}

TEST_F(BalloonBlowing, ClicksDuringBlowingPopNothing) {
    Pump(1);
    game->OnBalloonClicked(game->balloon);
    EXPECT_TRUE(game->balloon->ActiveSelf());
    EXPECT_TRUE(game->isInBalloonBlowState);
}

} // namespace
