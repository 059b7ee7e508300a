/*
 * Opens a loading pop-up for a named source and closes it when the caller reports that loading is
 * done. The source stored on opening decides what completion does. Closing empties it, so
 * completion has to be reported before the screen exits; after that it ends in the error branch.
 */
#include "game/ui/loading_screen.h"

#include "engine/core/input.h"
#include "engine/core/log.h"

namespace game {

void LoadingScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
}

void LoadingScreen::InitLoadingScreen(const std::string& _source) {
    ScreenBase::InitScreen();
    loadingScreenSource = _source;
    isLoadingComplete = false;
    if (_source == "GamePlay" || _source == "Menu") waitTime = 0.1f;
    OnScreenLoadComplete();
}

void LoadingScreen::OnScreenLoadComplete() {
    ScreenBase::OnScreenLoadComplete();
    CallLater("WaitBeforeLevelLoading", waitTime, [this] { WaitBeforeLevelLoading(); });
}

void LoadingScreen::OnLoadingComplete() {
    if (loadingScreenSource == "GamePlay") {
        isLoadingComplete = true;
        ExitScreen();
    } else if (loadingScreenSource == "Menu") {
        ExitScreen();
    } else {
        engine::Log::Error("Unknown Call Source");
    }
}

void LoadingScreen::UpdateLoop() {
    if (isLoadingComplete && engine::Input::PointerHeld()) ExitScreen();
}

void LoadingScreen::ExitScreen() {
    // Cancelled first, so a wait still pending from this opening does not fire on a closed screen.
    CancelCalls();
    ScreenBase::ExitScreen();
    loadingScreenSource.clear();
}

} // namespace game
