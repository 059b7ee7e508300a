/*
 * Handles this screen's opening and its button presses. A press goes to the base class first and
 * is then matched by button name; names not handled here are looked up in the link table shared
 * with the settings screen.
 */
#include "game/services/cross_promotion_screen.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/ui/settings_screen.h"

namespace game {

void CrossPromotionScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
}

void CrossPromotionScreen::InitScreen() {
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void CrossPromotionScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    const std::string& name = _button->Name();
    if (name == "Back") {
        ExitScreen();
    } else if (name == "Install") {
        engine::Log::Info("Install Selected");
    } else if (name == "Exit") {
        engine::Log::Info("Exit Selected");
        // Quits at once, with no confirmation step here.
        engine::Application::Quit();
    } else if (const std::string link = SettingsScreen::LinkOf(name, false); !link.empty()) {
        // Reached only with a non-empty link, so an unknown button name does nothing.
        engine::Application::OpenURL(link);
    }
}

} // namespace game
