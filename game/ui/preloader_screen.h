// game/ui/preloader_screen.h — the splash screen: up for 2.5 s, then it asks the start-up
// director to load the saved data and exits; the director destroys it once loading is done.
// It never registers itself: its accessor finds it by searching the scene.
#pragma once
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"

namespace game {

class PreloaderScreen : public ScreenBase, public engine::SingleInstance<PreloaderScreen> {
public:
    static constexpr float kSplashSeconds = 2.5f;
    bool isPreloaderTimeOut = false;

    static PreloaderScreen* instance() { return Instance(); }
    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void UpdateLoop() override;
    void ButtonClick(engine::Button* _button) override;
    void loadMainGame() { isPreloaderTimeOut = true; }
};

} // namespace game
