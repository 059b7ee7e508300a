/*
 * Builds the interface as canvases under one GuiController, loads the screens from JSON layouts
 * and connects their nodes to the game's components. Nodes are found by path, so the layouts and
 * the strings here must change together. What covers what between canvases follows from their
 * sorting orders: main 0, pop-ups 5, fade 10, preloader 20, video 30. The few components a caller
 * needs afterwards are returned in a ScreenSet.
 */
#include "content/screens.h"

#include "content/make_screen.h"
#include "content/ui_kit.h"
#include "content/ui_loader.h"
#include "engine/core/scene.h"
#include "engine/render/asset_owner.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/day/game_play_manager.h"
#include "engine/services/ad_video_overlay.h"
#include "game/economy/level_up_screen.h"
#include "game/economy/reputation_upgrade_screen.h"
#include "game/economy/upgrade_pop_up.h"
#include "game/economy/welcome_back_screen.h"
#include "game/economy/reward_notifier.h"
#include "game/ui/stats_screen.h"
#include "game/ui/top_banner_ui.h"
#include "game/persistence/save_notice.h"
#include "game/ui/gui_controller.h"
#include "game/ui/loading_bar_x_lerp.h"
#include "game/ui/loading_screen.h"
#include "game/ui/preloader_screen.h"
#include "game/ui/screen_fade.h"

namespace content {

using namespace engine;

namespace {

// A canvas with a higher `order` lies over those with lower ones, whatever the order of creation:
// the video canvas is made before the fade and the preloader, yet covers both. A new canvas needs
// a number that fits between its intended neighbours.
GameObject* MakeCanvas(Scene& scene, Transform* parent, const std::string& name, int order) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
}

// Returns a reference, so callers take its address or add a handler without a null test.
Button& NeedButton(GameObject& root, const std::string& path) { return NeedComponent<Button>(root, path); }

// Diagonal stripes in two colours that tile without a seam. A pair of 8-pixel bands is 16 pixels
// wide, so four pairs fill the 64 columns; the shift of 2 pixels a row adds up to 16, one whole
// pair, over the 8 rows. Changing a size, the band width or the slant alone can break the join.
// The caller has to take ownership of the returned texture.
TextureId StripeTexture() {
    TextureData t;
    t.width = 64;
    t.height = 8;
    // The preloader's uvRect reads past the texture's right edge, which gives more stripes only if
    // the texture repeats.
    t.repeat = true;
    t.name = "loading-stripes";
    t.pixels.resize(size_t(t.width) * size_t(t.height));
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            // In row 0, x from 0 to 7 is `light` and 8 to 15 is not; in row 1 the change comes at
            // x = 6, since (6 + 2) / 8 is 1. Despite its name, `light` picks the deeper of the two
            // colours.
            const bool light = ((x + y * 2) / 8) % 2 == 0;
            t.pixels[size_t(y) * size_t(t.width) + size_t(x)] = light ? PackRGBA(0.97f, 0.72f, 0.64f, 1) : PackRGBA(1, 0.85f, 0.8f, 1);
        }
    return Textures::Create(std::move(t));
}

} // namespace

// The ScreenSet holds plain pointers to components that live on objects of `scene`, so they must
// not be used after those objects are gone.
ScreenSet BuildScreens(Scene& scene, const std::string& assetsDir) {
    ScreenSet set;
    GameObject* gui = scene.CreateObject("GuiController");
    gui->AddComponent<game::GuiController>();
    // The UI is drawn in screen space over the 3D view; this camera draws nothing itself and is
    // the reference screens and world-anchored labels keep.
    auto* guiCam = gui->AddComponent<Camera>();
    guiCam->tag = "GuiCamera";
    guiCam->cullingMask = 0;
    guiCam->clearFlags = CameraClear::Nothing;
    guiCam->depth = 10;
    GameObject* main = MakeCanvas(scene, &gui->transform(), "MainCanvas", 0);

    // Top banner: credits in short form, the stats and settings buttons.
    GameObject* bannerRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/top_banner.json");
    auto* banner = bannerRoot->AddComponent<game::TopBannerUI>();
    banner->currCreditText = &NeedComponent<Text>(*bannerRoot, "CreditText");
    banner->topButtons = {&Need(*bannerRoot, "Settings"), &Need(*bannerRoot, "Stats")};
    NeedButton(*bannerRoot, "Settings").onClick.Add(banner, [banner](Button*) { banner->OnSettingsScreenPress(); });
    NeedButton(*bannerRoot, "Stats").onClick.Add(banner, [banner](Button*) { banner->OnStatsScreenPress(); });
    set.topBanner = banner;

    // Level-up: "Go" closes the screen in its own handler and also pays the day once.
    GameObject* levelRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/level_up.json");
    auto* level = MakeScreen<game::LevelUpScreen>(*levelRoot);
    level->dayNoText = &NeedComponent<Text>(*levelRoot, "Base/Panel/DayNo");
    level->totalText = &NeedComponent<Text>(*levelRoot, "Base/Panel/Total");
    level->defText = &NeedComponent<Text>(*levelRoot, "Base/Panel/Activities");
    // Markers are added in number order, so statusBase[i] is the node "Marker<i>".
    for (int i = 0; i < 4; ++i)
        level->statusBase.push_back(&NeedComponent<RectTransform>(*levelRoot, "Base/Panel/Markers/Marker" + std::to_string(i)));
    NeedButton(*levelRoot, "Base/Panel/Go").onClick.Add(level, [](Button*) {
        // The manager is asked for at each press, not captured while the screens are built; a
        // press with no manager skips the payment.
        if (auto* gpm = game::GamePlayManager::Instance()) gpm->OnLevelUpClose(false);
    });

    GameObject* statsRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/stats.json");
    auto* stats = MakeScreen<game::StatsScreen>(*statsRoot);
    stats->friendProgressbar = &NeedComponent<Image>(*statsRoot, "Base/Panel/Friend/Fill");
    stats->loveProgressbar = &NeedComponent<Image>(*statsRoot, "Base/Panel/Love/Fill");
    stats->styleProgressbar = &NeedComponent<Image>(*statsRoot, "Base/Panel/Style/Fill");

    GameObject* notifRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/reward_notifier.json");
    GameObject& notifBase = Need(*notifRoot, "NotifBase");
    auto* notifier = notifRoot->AddComponent<game::RewardNotifier>();
    notifier->rewardNotifBase = notifBase.GetComponent<RectTransform>();
    notifier->friendText = &NeedComponent<Text>(notifBase, "FriendText");
    notifier->loveText = &NeedComponent<Text>(notifBase, "LoveText");
    set.rewardNotifier = notifier;

    GameObject* repRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/reputation.json");
    auto* rep = MakeScreen<game::ReputationUpgradeScreen>(*repRoot);
    // The component numbers its buttons while the layout names them, and these two lines fix the
    // pairing: Refresh is 4, FakeNews is 5.
    rep->incUpgrade4 = &NeedButton(*repRoot, "Base/Panel/Refresh");
    rep->incUpgrade5 = &NeedButton(*repRoot, "Base/Panel/FakeNews");
    // The result is dropped on purpose: the lookup is made for its check that the layout has this
    // button, and no handler is added here.
    NeedButton(*repRoot, "Base/Panel/Close");

    GameObject* upRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/upgrade_pop_up.json");
    auto* upgrades = MakeScreen<game::UpgradePopUp>(*upRoot);
    // Both tracks use the same node names below their own row, so one loop fills both. For "Idle"
    // the prefix is "Base/Panel/Idle/" and the price label is "Base/Panel/Idle/Price".
    for (const char* track : {"Idle", "Quest"}) {
        const std::string row = std::string("Base/Panel/") + track + "/";
        // `track` is turned into a std::string because == on two char pointers would compare
        // addresses, not letters. `r` is a reference, so the assignments below land in the
        // pop-up's own row.
        auto& r = upgrades->rows[std::string(track) == "Idle" ? game::UpgradePopUp::Idle : game::UpgradePopUp::Quest];
        r.levelText = &NeedComponent<Text>(*upRoot, row + "Level");
        r.priceText = &NeedComponent<Text>(*upRoot, row + "Price");
        r.givesText = &NeedComponent<Text>(*upRoot, row + "Gives");
        r.buyButton = &NeedButton(*upRoot, row + "Buy");
        r.buyCaption = &NeedComponent<Text>(*upRoot, row + "Buy/Text");
    }
    upgrades->closeButton = &NeedButton(*upRoot, "Base/Panel/CloseUpgradePopUp");
    upgrades->noteText = &NeedComponent<Text>(*upRoot, "Base/Panel/Note");
    set.upgradePopUp = upgrades;

    // Shown under the banner while the save cannot reach its file.
    GameObject* noticeRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/save_notice.json");
    noticeRoot->AddComponent<game::SaveNotice>()->noticeText = &NeedComponent<Text>(*noticeRoot, "Text");

    GameObject* loadingRoot = LoadUiTree(scene, &main->transform(), assetsDir, "ui/loading.json");
    MakeScreen<game::LoadingScreen>(*loadingRoot);

    // The welcome-back screen greets a returning player over whatever else start-up opened.
    GameObject* popups = MakeCanvas(scene, &gui->transform(), "PopupCanvas", 5);
    GameObject* welcomeRoot = LoadUiTree(scene, &popups->transform(), assetsDir, "ui/welcome_back.json");
    auto* welcome = MakeScreen<game::WelcomeBackScreen>(*welcomeRoot);
    welcome->watchVideo = &NeedButton(*welcomeRoot, "Base/Panel/WatchVideo");
    welcome->offlineAmount = &NeedComponent<Text>(*welcomeRoot, "Base/Panel/Away/Offline");
    welcome->bonusAmount = &NeedComponent<Text>(*welcomeRoot, "Base/Panel/Away/Bonus");
    welcome->totalAmount = &NeedComponent<Text>(*welcomeRoot, "Base/Panel/Total");
    NeedButton(*welcomeRoot, "Base/Panel/Close");  // found by name when pressed: it must exist

    // The ad network's video plays over everything, the fade and the preloader included.
    GameObject* videoCanvas = MakeCanvas(scene, &gui->transform(), "VideoCanvas", 30);
    GameObject* videoRoot = LoadUiTree(scene, &videoCanvas->transform(), assetsDir, "ui/video_overlay.json");
    auto* video = videoRoot->AddComponent<AdVideoOverlay>();
    video->contentRoot = &Need(*videoRoot, "Base");
    video->progressFill = &NeedComponent<Image>(*videoRoot, "Base/Progress/Fill");
    video->countdown = &NeedComponent<Text>(*videoRoot, "Base/Countdown");
    video->skipButton = &NeedButton(*videoRoot, "Base/Skip");
    video->ball = &NeedComponent<RectTransform>(*videoRoot, "Base/Screen/Ball");

    // The fade surface covers the nursery until the saved data is loaded, then fades out.
    GameObject* fadeCanvas = MakeCanvas(scene, &gui->transform(), "FadeCanvas", 10);
    GameObject* fade = MakeNode(scene, &fadeCanvas->transform(), "ScreenFade", {}, true);
    auto* fadeImage = fade->AddComponent<Image>();
    fadeImage->color = palette::kCream;
    set.screenFade = fade->AddComponent<game::ScreenFade>();

    // The preloader stays visible until it exits, so it does not hide itself when first started.
    GameObject* preCanvas = MakeCanvas(scene, &gui->transform(), "PreloaderCanvas", 20);
    GameObject* preRoot = LoadUiTree(scene, &preCanvas->transform(), assetsDir, "ui/preloader.json");
    auto* stripes = &NeedComponent<RawImage>(*preRoot, "Base/LoadingBar/Stripes");
    // The stripes are painted for the preloader and go when it goes.
    stripes->texture = stripes->gameObject().AddComponent<AssetOwner>()->Own(StripeTexture());
    // A width of 4 lays the 64-pixel texture four times along the bar, which makes 16 pairs of
    // stripes; the height of 1 shows its 8 rows once.
    stripes->uvRect = {0, 0, 4, 1};
    stripes->gameObject().AddComponent<game::LoadingBarXLerp>();
    auto* preloader = preRoot->AddComponent<game::PreloaderScreen>();
    preloader->disableScreenOnAwake = false;
    preloader->BindButton(&NeedButton(*preRoot, "Base/More Games"));
    return set;
}

} // namespace content
