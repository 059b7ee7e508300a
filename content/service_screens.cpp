/*
 * Adds the settings, the credits and the cross-promotion panels to an existing main canvas, each
 * from its own JSON layout. Each builder loads a tree, attaches the component that runs it and
 * hands over the nodes it needs by path. The screens do not hold each other: settings reaches the
 * credits through its static instance when pressed.
 */
#include "content/service_screens.h"

#include "content/make_screen.h"
#include "content/ui_loader.h"
#include "engine/ui/button.h"
#include "game/services/cross_promotion.h"
#include "game/ui/cross_promotion_screen.h"
#include "game/ui/credits_screen.h"
#include "game/ui/settings_screen.h"

#include <vector>

namespace content {

using namespace engine;

namespace {

void BuildSettings(Scene& scene, GameObject& canvas, const std::string& assetsDir) {
    GameObject* root = LoadUiTree(scene, &canvas.transform(), assetsDir, "ui/settings.json");
    auto* settings = MakeScreen<game::SettingsScreen>(*root);
    settings->vibrationSlider = &NeedComponent<Slider>(*root, "Base/Panel/Vibration");
    settings->soundSlider = &NeedComponent<Slider>(*root, "Base/Panel/Sound");
    // The vibration slider reports to the handlers named for music, here and in its click below.
    // Follow this wiring, not the names, when changing what a slider does.
    settings->vibrationSlider->onValueChanged.Add(settings, [settings](float) { settings->OnMusicSliderMove(); });
    settings->soundSlider->onValueChanged.Add(settings, [settings](float) { settings->OnSoundSliderMove(); });
    settings->vibrationSlider->onClick.Add(settings, [settings] { settings->OnMusicSliderClick(); });
    settings->soundSlider->onClick.Add(settings, [settings] { settings->OnSoundSliderClick(); });
    // What opens the credits is the scene's choice: the settings panel's "Credits" button.
    NeedComponent<Button>(*root, "Base/Panel/Credits").onClick.Add(settings, [](Button*) {
        // Looked up at the press because BuildSettings runs before BuildCredits, so there is no
        // credits screen from this build to capture yet.
        if (game::CreditsScreen* credits = game::CreditsScreen::instance()) credits->InitScreen();
    });
}

void BuildCredits(Scene& scene, GameObject& canvas, const std::string& assetsDir) {
    GameObject* root = LoadUiTree(scene, &canvas.transform(), assetsDir, "ui/credits.json");
    auto* credits = MakeScreen<game::CreditsScreen>(*root);
    credits->bestDaysText = &NeedComponent<Text>(*root, "Base/Panel/BestDays");
}

// The panel's component sits on the tree's root, which stays active; the panel below it is
// `parentObject`, hidden when the component starts.
void BuildCrossPromotion(Scene& scene, GameObject& canvas, const std::string& assetsDir, const Deployment& d) {
    GameObject* root = LoadUiTree(scene, &canvas.transform(), assetsDir, "ui/cross_promo.json");
    auto* promo = root->AddComponent<game::CrossPromotion>();
    promo->parentObject = &Need(*root, "Panel");
    promo->txtGameName = &NeedComponent<Text>(*root, "Panel/Box/GameName");
    promo->txtGameDescription = &NeedComponent<Text>(*root, "Panel/Box/GameDescription");
    promo->gameImage = &NeedComponent<RawImage>(*root, "Panel/Box/GameImage");
    promo->gameName = "More cosy games";
    promo->gameDesc = "From the people who made Daycare";
    promo->gameLink = d.promoGameLink;
    // Works on a copy, as the deployment is const. Trailing slashes are cut because both paths
    // below begin with one: "host//" becomes "host", and baseURL "host/api/v1/getpromo/". The
    // empty test keeps back() from being called on an empty string.
    std::string host = d.promoEndpointHost;
    while (!host.empty() && host.back() == '/') host.pop_back();
    promo->baseURL = host + "/api/v1/getpromo/";
    promo->imageURL = host + "/upload/";
    std::vector<Button*> buttons;
    root->GetComponentsInChildren<Button>(buttons, true);
    // One handler serves the buttons found under this root and is told which one was pressed. The
    // prompt's tree is loaded afterwards under its own root, so its buttons are not among them.
    for (Button* b : buttons) b->onClick.Add(promo, [promo](Button* b) { promo->ButtonClick(b); });

    GameObject* screenRoot = LoadUiTree(scene, &canvas.transform(), assetsDir, "ui/cross_promo_screen.json");
    auto* prompt = MakeScreen<game::CrossPromotionScreen>(*screenRoot);
    prompt->installGo = &Need(*screenRoot, "Base/Panel/Install");
}

} // namespace

// The order of the calls is the stacking order, as each tree goes above what the canvas already
// holds: the cross-promotion panels end up over settings and credits.
void BuildServiceScreens(Scene& scene, GameObject& mainCanvas, const std::string& assetsDir, const Deployment& d) {
    BuildSettings(scene, mainCanvas, assetsDir);
    BuildCredits(scene, mainCanvas, assetsDir);
    BuildCrossPromotion(scene, mainCanvas, assetsDir, d);
}

} // namespace content
