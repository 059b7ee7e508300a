#include "content/service_screens.h"

#include "content/ui_loader.h"
#include "engine/ui/button.h"
#include "game/ui/credits_screen.h"
#include "game/ui/settings_screen.h"

#include <vector>

namespace content {

using namespace engine;

namespace {

// Adds the screen component to a built tree and binds every button below it to the screen.
template <class T>
T* MakeScreen(GameObject& root) {
    T* screen = root.AddComponent<T>();
    std::vector<Button*> buttons;
    root.GetComponentsInChildren<Button>(buttons, true);
    for (Button* b : buttons) screen->BindButton(b);
    return screen;
}

void BuildSettings(Scene& scene, GameObject& canvas, const std::string& assetsDir) {
    GameObject* root = LoadUiTree(scene, &canvas.transform(), assetsDir, "ui/settings.json");
    auto* settings = MakeScreen<game::SettingsScreen>(*root);
    settings->vibrationSlider = &NeedComponent<Slider>(*root, "Base/Panel/Vibration");
    settings->soundSlider = &NeedComponent<Slider>(*root, "Base/Panel/Sound");
    settings->vibrationSlider->onValueChanged.Add(settings, [settings](float) { settings->OnMusicSliderMove(); });
    settings->soundSlider->onValueChanged.Add(settings, [settings](float) { settings->OnSoundSliderMove(); });
    settings->vibrationSlider->onClick.Add(settings, [settings] { settings->OnMusicSliderClick(); });
    settings->soundSlider->onClick.Add(settings, [settings] { settings->OnSoundSliderClick(); });
    // What opens the credits is the scene's choice: the settings panel's "Credits" button.
    NeedComponent<Button>(*root, "Base/Panel/Credits").onClick.Add(settings, [](Button*) {
        if (game::CreditsScreen* credits = game::CreditsScreen::instance()) credits->InitScreen();
    });
}

void BuildCredits(Scene& scene, GameObject& canvas, const std::string& assetsDir) {
    GameObject* root = LoadUiTree(scene, &canvas.transform(), assetsDir, "ui/credits.json");
    auto* credits = MakeScreen<game::CreditsScreen>(*root);
    credits->bestDaysText = &NeedComponent<Text>(*root, "Base/Panel/BestDays");
}

} // namespace

void BuildServiceScreens(Scene& scene, GameObject& mainCanvas, const std::string& assetsDir, const Deployment&) {
    BuildSettings(scene, mainCanvas, assetsDir);
    BuildCredits(scene, mainCanvas, assetsDir);
}

} // namespace content
