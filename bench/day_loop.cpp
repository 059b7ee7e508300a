// Cost of one headless frame of the game's nursery in the middle of a day: four babies seated
// (idle routines and poses running), one crying (tears, puffs, its own face), the action menu
// open, the camera glide done. Compare with bench_runtime's idle nursery frame. Reports heap
// allocations per frame as bench_runtime does.
#include "support/headless.h"

#include "content/nursery_scene.h"
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/runtime/frame_systems.h"
#include "game/classified/classified_screen.h"
#include "game/classified/classified_sub_panel.h"
#include "game/day/day_manager.h"
#include "game/core/player_object.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using bench::Allocations;
using bench::Game;
using bench::ReportAllocations;

void BM_HeadlessFrameDayFourBabiesOneCryingMenuOpen(benchmark::State& state) {
    auto store = SettingsStore::Open(":memory:");
    const std::string id = Application::Identifier() + ".";
    store->SetString(id + "appVersion", Application::Version());
    store->SetInt("isFirstTime", 0);
    store->SetString(id + "PlayerCredit", "5000");
    store->SetInt(id + "dayCount", 3);      // day 5: four babies
    store->SetInt(id + "TutorialState", 2);  // the tutorial is done
    PlayerPrefs::Use(store.get());
    {
        Game game;
        content::LoadNewGame(game.scene, content::AssetsDir());
        for (int i = 0; i < 300; ++i) game.Frame();  // past the preloader: the board is up
        auto* board = game::ClassifiedScreen::Instance();
        for (int i = 0; i < 4; ++i) board->OnSelectPanelClick(board->classifiedPanelsList[size_t(i)]);
        board->nextBtnGo->GetComponent<Button>()->SimulateTap();
        auto* day = game::DayManager::Instance();
        game::PlayerObject* crying = nullptr;
        for (int i = 0; i < 180 && !crying; ++i) {
            game.Frame();
            for (game::PlayerObject* a : day->allActors)
                if (a->isInAction) crying = a;
        }
        if (!crying || day->allActors.size() != 4) {
            state.SkipWithError("the day did not reach a crying baby");
            return;
        }
        day->OnActorTap(crying, false);  // what the touch component does on a tap
        for (int i = 0; i < 120; ++i) game.Frame();  // the glide and every first-use growth
        const unsigned long long before = Allocations();
        for (auto _ : state) game.Frame();
        ReportAllocations(state, before);
        if (!crying->isInAction || day->isInDayScreen) state.SkipWithError("the menu closed during the run");
        game.scene.Clear();
    }
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_HeadlessFrameDayFourBabiesOneCryingMenuOpen);

} // namespace

BENCHMARK_MAIN();
