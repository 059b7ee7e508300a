#include "game/day/main_director.h"

#include "engine/core/assets.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "game/core/global_class.h"
#include "game/day/game_play_manager.h"
#include "game/economy/offline_earnings.h"
#include "game/persistence/local_data_manager.h"
#include "game/ui/preloader_screen.h"
#include "game/ui/screen_fade.h"
#include "game/world/audio_manager.h"

namespace game {

bool MainDirector::ComputeIsWide(int width, int height) {
    if (width <= 0) return false;
    return float(height) / float(width) < 1.5f;
}

void MainDirector::OnCreate() {
    engine::SingleInstance<MainDirector>::Register(this);
    engine::SingleInstance<Director>::Register(this);
    GlobalClass::isWide = ComputeIsWide(engine::Screen::Width(), engine::Screen::Height());
}

void MainDirector::LoadData() {
    if (LocalDataManager* data = LocalDataManager::Instance()) data->InitLocalDataManager();
}

void MainDirector::OnDataLoadComplete() {
    // The music started at creation, before the saved sound switch was read: a player who
    // turned sound off must not hear it on the next start.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMuteBG();
    if (GamePlayManager* gpm = GamePlayManager::Instance()) gpm->InitManager();
    // Over the classified board (or a day's pending level-up) that start-up just opened.
    if (OfflineEarnings* offline = OfflineEarnings::Instance()) offline->CheckAtStartUp();
    // Deferred to the end of the frame: the preloader's own exit, which runs after this
    // returns, still finds its object.
    if (PreloaderScreen* preloader = PreloaderScreen::instance()) gameObject().scene().Destroy(&preloader->gameObject());
    if (screenFade) screenFade->ShowFadeOutEffect();
}

void MainDirector::RemoveUnUsedAssets() { engine::Assets::ReleaseUnused(); }

} // namespace game
