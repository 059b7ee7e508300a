// game/ui/settings_screen.h — the settings pop-up: the vibration and sound switches (sliders from
// 0 to 1 in whole numbers; a drag sets a level, a tap toggles it; every change is saved at
// once) and the link buttons. Its exit completes at the end of the frame it was asked in.
#pragma once
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/ui/button.h"
#include "game/ui/screen_base.h"

#include <string>

namespace game {

class SettingsScreen : public ScreenBase, public engine::SingleInstance<SettingsScreen> {
public:
    engine::Slider* vibrationSlider = nullptr;  // scene data
    engine::Slider* soundSlider = nullptr;      // scene data

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void UpdateLoop() override;
    void ButtonClick(engine::Button* _button) override;

    // Wired to the sliders: a value change ("move") and a tap ("click").
    void OnMusicSliderMove();
    void OnSoundSliderMove();
    void OnMusicSliderClick();
    void OnSoundSliderClick();

    // The address a link button opens, or empty for a button that is no link. Shared with the
    // credits and cross-promotion screens, which carry the same buttons.
    static std::string LinkOf(const std::string& buttonName, bool withPrivacyPolicy);

private:
    engine::Routine DelayedExitScreen();
    bool exitPending_ = false;  // one end-of-frame exit at a time
};

} // namespace game
