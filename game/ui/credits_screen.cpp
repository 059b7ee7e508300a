#include "game/ui/credits_screen.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "game/ui/settings_screen.h"

namespace game {

void CreditsScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
}

void CreditsScreen::InitScreen() {
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void CreditsScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    const std::string& name = _button->Name();
    if (name == "Back") {
        ExitScreen();
        return;
    }
    if (const std::string link = SettingsScreen::LinkOf(name, false); !link.empty()) engine::Application::OpenURL(link);
}

void CreditsScreen::UpdateLoop() {
    if (engine::Input::BackKeyPressed()) ExitScreen();
}

} // namespace game
