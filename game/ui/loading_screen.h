// game/ui/loading_screen.h — a generic loading pop-up with a tap-to-continue mode.
#pragma once
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"

namespace game {

class LoadingScreen : public ScreenBase, public engine::SingleInstance<LoadingScreen> {
public:
    // Set only for a "GamePlay" completion; while it is true, UpdateLoop treats a held pointer as
    // the request to close.
    bool isLoadingComplete = false;
    // Written by InitLoadingScreen and emptied by ExitScreen; OnLoadingComplete knows only
    // "GamePlay" and "Menu".
    std::string loadingScreenSource;
    float waitTime = 1.0f;

    static LoadingScreen* instance() { return Instance(); }
    void OnCreate() override;
    void InitLoadingScreen(const std::string& _source);
    void WaitBeforeLevelLoading() {}
    void OnLoadingComplete();
    void HideLoadingScreen() { ExitScreen(); }
    void OnScreenLoadComplete() override;
    void ExitScreen() override;
    void UpdateLoop() override;
};

} // namespace game
