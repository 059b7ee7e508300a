// A new game: what a scene makes it releases when it goes, and the state the game keeps outside
// the scene is put back in one call, the one the game's own reset runs when it rebuilds.
#include "harness/nursery.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/services/haptics.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/event_broker.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/day/main_director.h"
#include "game/day/process_state.h"
#include "game/core/number_handler.h"
#include "game/input/camera_manager.h"
#include "game/input/touch_script.h"
#include "game/ui/gui_controller.h"
#include "game/ui/preloader_screen.h"
#include "game/ui/screen_fade.h"

#include <gtest/gtest.h>

namespace {

// The three pool sizes travel together so that one EXPECT_EQ covers them all. The defaulted
// comparison checks member by member, so one texture too many is not hidden by one mesh too few.
struct PoolCounts {
    size_t materials, textures, meshes;
    bool operator==(const PoolCounts&) const = default;
};

PoolCounts Pools() { return {engine::Materials::Count(), engine::Textures::Count(), engine::Meshes::Count()}; }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// PoolCounts. Without it a failed comparison would print raw bytes instead of counts.
void PrintTo(const PoolCounts& c, std::ostream* os) {
    *os << c.materials << " materials, " << c.textures << " textures, " << c.meshes << " meshes";
}

const std::string kStatsBase = std::string(support::kStatsScreen) + "/Base";

TEST(NewGame, EachSceneReleasesTheMaterialsAndTexturesItMade) {
    support::Nursery n;
    // The shared primitives and particle sprites are made once per process, on first use.
    n.Boot();
    n.RunSeconds(1);
    // The baseline is taken with the scene gone, so it holds only what outlives a scene. Taken
    // before the first boot, it would miss the resources made on first use and the loop would
    // fail.
    n.scene.Clear();
    const PoolCounts before = Pools();
    // Each build is compared with the same baseline rather than with the build before it, so a
    // leftover of one material per build would show as 1, 2, then 3 too many.
    for (int build = 1; build <= 3; ++build) {
        n.Restart();
        n.Boot();
        n.RunSeconds(1);
        // Guards the check after Clear(): a build that made no materials would match the baseline
        // without proving any release.
        EXPECT_GT(engine::Materials::Count(), before.materials) << "build " << build << " paints its stage";
        n.scene.Clear();
        EXPECT_EQ(Pools(), before) << "after build " << build;
    }
}

TEST(NewGame, TheGamesResetReleasesTheOldScenesMaterialsAndTextures) {
    support::Nursery n;
    n.Boot();
    // Unlike the test above, this baseline includes a living scene, because a reset swaps one
    // scene for another. If a scene held 10 materials and the old ones stayed, the first reset
    // would give 20.
    const PoolCounts built = Pools();
    for (int reset = 1; reset <= 3; ++reset) {
        game::GamePlayManager::Instance()->ResetGame();
        n.RunFrames(1);  // rebuilt at the end of the frame
        n.Boot();
        EXPECT_EQ(Pools(), built) << "after reset " << reset;
    }
}

// Every value the reset owns, moved away from a new process's, comes back in one call.
TEST(NewGame, ResetProcessStatePutsBackEverythingTheGameKeepsOutsideTheScene) {
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_TRUE(n.Tap(support::kStatsButton));
    ASSERT_TRUE(game::TouchScript::isPopupPresent);
    ASSERT_NE(game::MainDirector::_currentScreen, nullptr);
    ASSERT_NE(game::ScreenFade::screenFade, nullptr);
    // The results are dropped on purpose: the calls are here so that both static pointers are set
    // before the reset has to null them.
    game::GuiController::instance()->GetGuiCam();
    game::GuiController::instance()->GetMainCanvas();
    ASSERT_NE(game::GuiController::guiCam, nullptr);
    ASSERT_NE(game::GuiController::mainCanvas, nullptr);
    ASSERT_NE(game::CameraManager::MainCamera, nullptr);
    ASSERT_NE(game::NumberHandler::m_Quintillion[0], 0);
    ASSERT_GT(game::EventBroker::Act_DayCountUp.ListenerCount(), 0u);
    // These values differ from the 1, false and 0 expected below, so a reset that skipped one of
    // them would fail.
    game::GlobalClass::SoundVoulme = 0;
    game::GlobalClass::isTutorialActive = true;
    game::ScoreManager::currScoreObj.levelWinCredit = 9;
    auto* group = n.Find(support::kNotifBase)->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // No frame runs between here and the reset, so the tween cannot finish by itself and account
    // for the zero count below.
    engine::Tweens::Fade(group, 0.0f, 10.0f);
    game::GamePlayManager::OnButtonClick();
    ASSERT_GT(engine::Haptics::Selections(), 0);

    // The checks follow without running a frame, so the work must be complete when this call
    // returns.
    game::ResetProcessState();

    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    EXPECT_EQ(game::MainDirector::_currentScreen, nullptr);
    EXPECT_EQ(game::ScreenFade::screenFade, nullptr);
    EXPECT_EQ(game::GuiController::guiCam, nullptr);
    EXPECT_EQ(game::GuiController::mainCanvas, nullptr);
    EXPECT_EQ(game::CameraManager::MainCamera, nullptr);
    // The list holds pointers, so no table is copied, and every bound in all five is checked,
    // though only one was asserted non-zero beforehand.
    for (const auto* table : {&game::NumberHandler::m_Quintillion, &game::NumberHandler::m_Sextillion,
                              &game::NumberHandler::m_Septillion, &game::NumberHandler::m_Octillion,
                              &game::NumberHandler::m_Nonillion})
        for (const auto& bound : *table) EXPECT_EQ(bound, 0);
    // The text is 1 followed by 21 zeros, one sextillion, which is beyond a 64-bit integer. It
    // must still format as "1Sx" while every table bound is 0.
    EXPECT_EQ(game::NumberHandler::GetString(*engine::ParseCredit("1000000000000000000000")), "1Sx")
        << "the stand-in bounds serve until the tables are filled again";
    EXPECT_EQ(game::EventBroker::Act_DayCountUp.ListenerCount(), 0u);
    EXPECT_EQ(game::GlobalClass::SoundVoulme, 1);
    EXPECT_FALSE(game::GlobalClass::isTutorialActive);
    EXPECT_EQ(game::ScoreManager::currScoreObj.levelWinCredit, 0);
    EXPECT_EQ(engine::Tweens::Count(), 0u);
    EXPECT_EQ(engine::Haptics::Selections(), 0);
}

// The game's reset while a pop-up is up: the new game's scene takes touches again and keeps no
// pointer into the old one.
TEST(NewGame, AResetWithAPopUpOpenStartsAGameThatTakesTouches) {
    support::Nursery n;
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    ASSERT_TRUE(n.Tap(support::kStatsButton));
    ASSERT_TRUE(game::TouchScript::isPopupPresent);
    game::GamePlayManager::Instance()->ResetGame();
    n.RunFrames(1);
    EXPECT_FALSE(game::TouchScript::isPopupPresent);
    // Either no screen is current yet or it is the preloader that instance() now returns. Any
    // other value fails, including a pointer to the screen that was open before the reset.
    EXPECT_TRUE(game::MainDirector::_currentScreen == nullptr ||
                game::MainDirector::_currentScreen == game::PreloaderScreen::instance());
    n.Boot();
    n.WaitForFade();
    ASSERT_TRUE(n.ChooseBabies());
    // The same steps as before the reset are repeated, and the two checks after the tap show that
    // it opened the pop-up rather than merely landing.
    EXPECT_TRUE(n.Tap(support::kStatsButton));
    EXPECT_TRUE(n.Visible(kStatsBase));
    EXPECT_TRUE(game::TouchScript::isPopupPresent);
}

} // namespace
