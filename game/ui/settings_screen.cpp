/*
 * Runs the settings pop-up, whose levels live in GlobalClass and are mirrored by two sliders.
 * Opening marks a pop-up as present, hides the banner and day buttons and copies the levels into
 * the sliders; the delayed exit undoes the first two. A slider's value handler writes the level
 * back and saves it, so a tap, which toggles the level and then sets the slider, passes through
 * that handler as well.
 */
#include "game/ui/settings_screen.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "game/core/global_class.h"
#include "game/input/touch_script.h"
#include "game/persistence/local_data_manager.h"
#include "game/ui/credits_screen.h"
#include "game/ui/day_overlay.h"
#include "game/ui/top_banner_ui.h"
#include "game/world/audio_manager.h"
#include "game/world/tap_feedback.h"

namespace game {

namespace {
void SaveSounds() {
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveSounds();
}
// Any level other than 1 becomes 1, so the result is 0 or 1 whatever was stored.
int Toggled(int level) { return level == 1 ? 0 : 1; }
} // namespace

// Matches on the button's object name, so renaming a button in the scene breaks its link. The
// privacy button counts only when the flag is set: LinkOf("PrivacyPolicy", false) falls through to
// the empty result.
std::string SettingsScreen::LinkOf(const std::string& buttonName, bool withPrivacyPolicy) {
    if (buttonName == "PrivacyPolicy" && withPrivacyPolicy) return GlobalClass::privacyPolicy;
    if (buttonName == "More Games" || buttonName == "Sponsor Logo") return GlobalClass::moreGamesAndroid;
    if (buttonName == "Tamsel Logo") return GlobalClass::makerPage;
    return {};
}

void SettingsScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
}

void SettingsScreen::InitScreen() {
    TouchScript::isPopupPresent = true;
    ScreenBase::InitScreen(false);
    OnScreenLoadComplete();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(false);
    // The day's buttons are touched only while the day overlay's own gate is open; the exit makes
    // the same test before showing them again.
    if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.HideButtonsPopUp();
    // Setting the sliders raises their value handlers, which save the same levels again.
    if (vibrationSlider) vibrationSlider->SetValue(float(GlobalClass::VibrationLevel));
    if (soundSlider) soundSlider->SetValue(float(GlobalClass::SoundVoulme));
}

void SettingsScreen::OnMusicSliderMove() {
    if (!vibrationSlider) return;
    // The cast drops any fraction, which loses nothing as long as the slider moves in whole
    // numbers.
    GlobalClass::VibrationLevel = int(vibrationSlider->value());
    SaveSounds();
}

void SettingsScreen::OnSoundSliderMove() {
    if (!soundSlider) return;
    GlobalClass::SoundVoulme = int(soundSlider->value());
    SaveSounds();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMuteBG();
}

void SettingsScreen::OnMusicSliderClick() {
    TapFeedback::ButtonClick();
    GlobalClass::VibrationLevel = Toggled(GlobalClass::VibrationLevel);
    if (vibrationSlider) vibrationSlider->SetValue(float(GlobalClass::VibrationLevel));
    // Saves here too, so the toggled level is kept even when no slider is wired and no value
    // handler runs.
    SaveSounds();
}

void SettingsScreen::OnSoundSliderClick() {
    TapFeedback::ButtonClick();
    GlobalClass::SoundVoulme = Toggled(GlobalClass::SoundVoulme);
    // The slider's value handler applies the new level to the music.
    if (soundSlider) soundSlider->SetValue(float(GlobalClass::SoundVoulme));
    SaveSounds();
}

void SettingsScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    TapFeedback::ButtonClick();
    const std::string& name = _button->Name();
    if (name == "Back") {
        ExitScreen();
        return;
    }
    // An empty link means the button is not a link button, and nothing is opened.
    if (const std::string link = LinkOf(name, true); !link.empty()) engine::Application::OpenURL(link);
}

void SettingsScreen::UpdateLoop() {
    // The credits open over the settings: the back key closes the credits alone.
    if (CreditsScreen* credits = CreditsScreen::instance(); credits && credits->screenBaseObj &&
                                                            credits->screenBaseObj->ActiveSelf())
        return;
    if (engine::Input::BackKeyPressed()) ExitScreen();
}

void SettingsScreen::ExitScreen() {
    // The back key and the "Back" button can both ask in one frame; the second request is dropped,
    // so the closing steps run once.
    if (exitPending_) return;
    exitPending_ = true;
    StartRoutine(DelayedExitScreen());
}

engine::Routine SettingsScreen::DelayedExitScreen() {
    // Until this wait ends the pop-up still counts as present, so code that checks isPopupPresent
    // later in the same frame still sees it set.
    co_await GlobalClass::update_EOF;
    // Reset here so that the next opening can be closed again.
    exitPending_ = false;
    TouchScript::isPopupPresent = false;
    ScreenBase::ExitScreen();
    if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.ShowButton();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(true);
}

} // namespace game
