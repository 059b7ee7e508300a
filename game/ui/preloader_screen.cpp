/*
 * Keeps the splash up for a fixed time, then starts loading. The delayed call only raises a flag;
 * UpdateLoop, which runs once the input gate is open, picks it up, calls the director and exits.
 */
#include "game/ui/preloader_screen.h"

#include "engine/core/application.h"
#include "game/core/director.h"
#include "game/core/global_class.h"

namespace game {

void PreloaderScreen::OnCreate() {
    CallLater("loadMainGame", kSplashSeconds, [this] { loadMainGame(); });
    ScreenBase::OnCreate();
    InitScreen();
}

void PreloaderScreen::InitScreen() {
    ScreenBase::InitScreen(false);
    OnScreenLoadComplete();
}

void PreloaderScreen::UpdateLoop() {
    if (!isPreloaderTimeOut) return;
    // Cleared before the load, so LoadData is requested once per time-out.
    isPreloaderTimeOut = false;
    if (Director* director = Director::Instance()) director->LoadData();
    ExitScreen();
}

void PreloaderScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    if (_button->Name() == "More Games") engine::Application::OpenURL(GlobalClass::moreGamesAndroid);
}

} // namespace game
