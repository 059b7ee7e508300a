// harness/nursery.h — runs the game headless inside a test or a benchmark: an in-memory save
// store, a scene with the frame systems app/main.cpp registers (UI events, tweens), a repeatable
// clock and random source, and a log capture. `Harness` gives a bare scene for small component
// tests; `Nursery` builds the real nursery scene from assets/ and offers taps on buttons by path.
// The tests (tests/support builds on it) and the benchmarks link it as `daycare_harness`.
//
//   support::Nursery n;
//   n.Boot();                          // through the preloader: saved data loaded
//   EXPECT_EQ(n.Label(support::kCreditText), "5K");
//   n.Tap(support::kStatsButton);      // a pointer press and release at the button's centre
#pragma once
#include "content/scene_probe.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "game/core/game_types.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine { class Button; }
namespace game {
class MinigameBase;
class PlayerObject;
} // namespace game

namespace support {

// Paths of the nursery's UI, from the scene root (named in content/scene_probe.h).
using content::nodes::kActors;
using content::nodes::kBoard;
using content::nodes::kCreditText;
using content::nodes::kDayScreen;
using content::nodes::kLevelUp;
using content::nodes::kLevelUpPanel;
using content::nodes::kLoadingScreen;
using content::nodes::kMainCanvas;
using content::nodes::kNotifBase;
using content::nodes::kPreloader;
using content::nodes::kReputationPanel;
using content::nodes::kResultPanel;
using content::nodes::kScreenFade;
using content::nodes::kSettingsButton;
using content::nodes::kStatsButton;
using content::nodes::kStatsScreen;
using content::nodes::kUpgradePanel;
using content::nodes::kVideoOverlay;
using content::nodes::kWelcomeBack;
using content::nodes::kWelcomePanel;

// The save text (`daycare --dump-save`) of a fresh install once the preloader has loaded the
// data: every key, sorted, as "key<TAB>type<TAB>value" lines; the version is the running
// application's. Quitting adds the pause time.
std::string FreshInstallDump();

// A bare scene with the runtime's frame systems over a fresh in-memory store. Construction puts
// every process-wide setting back to a fresh process (game::ResetProcessState, as a new game
// does, then the host's clock, random seed, input and screen size); destruction clears the
// scene and lets go of the store.
class Harness {
public:
    explicit Harness(uint64_t seed = 1);
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::SettingsStore& store() { return *store_; }
    void RunFrames(int frames) { loop.RunSimulated(frames); }
    void RunSeconds(double seconds) { loop.RunSeconds(seconds); }
    engine::GameObject* Find(std::string_view path) const { return scene.Find(path); }
    // The save text of the whole store (`daycare --dump-save`).
    std::string Dump() const;

    // A new process over the same store: the scene is cleared and every global reset.
    void ResetProcess();

    // Saves a player who has started before: the running version, past the first start,
    // `credit` on hand.
    void SaveReturningPlayer(const std::string& credit = "5000");
    // Saves `dayCount` days counted and the tutorial done.
    void SaveDaysPlayed(int dayCount);

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> store_;
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    content::SceneProbe probe{scene};  // what a player sees of the scene

private:
    uint64_t seed_;
};

class Nursery : public Harness {
public:
    explicit Nursery(uint64_t seed = 1) : Harness(seed) {}

    // Builds the nursery scene from the assets the game uses (creation steps run; no frame yet).
    void Build();
    // Builds when needed and runs frames until the preloader has handed over: the saved data is
    // loaded, the credits shown and the fade has begun.
    void Boot();
    // Runs frames until the fade surface lets touches through (bounded).
    void WaitForFade();
    // Clears the scene and builds it again over the same store, as a second start would.
    void Restart();

    std::string Label(std::string_view path) const;
    bool Visible(std::string_view path) const;  // active in the hierarchy
    engine::Button* ButtonOf(std::string_view path) const;
    // A pointer press and release at the centre of the button's rectangle (two frames). Returns
    // false, without pressing, when a tap there would reach something else (covered or hidden).
    bool Tap(std::string_view path);
    // The button's own pointer down, up and click, whatever covers it.
    void SimulateTap(std::string_view path);

    // On the open classified board: taps "Select" on `count` ads (the day's allowance when -1),
    // page by page from the middle one, turning pages with their toggles, then "Next". Returns
    // false when a tap could not reach its button.
    bool ChooseBabies(int count = -1);
    // Boots, waits for the fade, chooses `count` babies (as ChooseBabies) and lets the day
    // begin (half a second): the nursery a player sees once the day is on. False when a
    // choice could not be made.
    bool BeginDay(int count = -1);
    // Starts the care game of `type` as the day's menu does and runs one frame; the game, or
    // null when there is none of that type.
    game::MinigameBase* StartMiniGame(game::MiniGameType type);
    // A finger down and up (two frames) where the baby's click collider is drawn.
    void TapBaby(const game::PlayerObject* baby);
    // As a player answers the day's first cry: waits for a need (up to 6 s), makes it `type`,
    // taps the baby, lets the camera turn and the menu open, and taps the right action. The
    // game begun, or null when no need came or the action could not be tapped. `wait` runs
    // the loop for that many seconds (RunSeconds unless given: a test may wait undrawn).
    game::MinigameBase* CareFor(game::MiniGameType type, const std::function<void(double)>& wait = {});
};

} // namespace support
