/*
 * Assembles the whole nursery in one pass: managers first, then the stage, the board markers, the
 * screens and the babies, joined by pointers set straight on the components. Each builder returns
 * a small set of pointers, and BuildNurseryScene copies these into managers made earlier, so the
 * order of its calls matters. The helpers read settings from the assets folder and turn bad data
 * into a ContentError that names the file. LoadNewGame wraps the build in a function given to the
 * scene, with the process-wide state reset before it.
 */
#include "content/nursery_scene.h"

#include "content/baby_library.h"
#include "content/baby_model.h"
#include "content/crowd.h"
#include "content/day_screens.h"
#include "content/deployment.h"
#include "content/figure_animation.h"
#include "content/minigame_scene.h"
#include "content/nursery_effects.h"
#include "content/nursery_stage.h"
#include "content/screens.h"
#include "content/service_screens.h"
#include "content/sounds.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "game/classified/classified_manager.h"
#include "game/classified/classified_screen.h"
#include "game/classified/question_setting.h"
#include "game/core/caretaker_char.h"
#include "game/core/global_class.h"
#include "game/core/location_manager.h"
#include "game/core/number_handler.h"
#include "game/core/number_thresholds.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/day/day_screen.h"
#include "game/day/game_play_manager.h"
#include "game/day/main_director.h"
#include "game/day/process_state.h"
#include "game/economy/offline_earnings.h"
#include "game/economy/reward_notifier.h"
#include "game/economy/upgrade_cost.h"
#include "game/economy/upgrade_pop_up.h"
#include "game/input/camera_manager.h"
#include "game/input/touch_script.h"
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/persistence/local_data_manager.h"
#include "game/services/achievement_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/leader_board_manager.h"
#include "game/services/social_manager.h"
#include "game/ui/gui_controller.h"
#include "game/ui/tutorial_manager.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <variant>

#ifndef DAYCARE_ASSETS_DIR
// Used only when the build does not define the folder itself; being relative, it is then resolved
// against the working directory.
#define DAYCARE_ASSETS_DIR "assets"
#endif

namespace content {

using namespace engine;

namespace {
// Pink hearts over the width of the view, left behind as the rig carries the emitter from below
// the view to above it when a day is paid.
ParticleSystem* AddHeartRise(Scene& scene, GameObject& rig) {
    // Parented to the rig, so the emitter moves with the camera, while worldSpace leaves hearts
    // already emitted where they are. The cap of 80 leaves headroom: 28 a second over a 1.5 second
    // life is about 42 alive, plus the burst of 4.
    GameObject* fx = scene.CreateObject("HeartRise", &rig.transform());
    fx->transform().localPosition = {0.0f, -2.0f, 2.0f};
    return fx->AddComponent<ParticleSystem>(ParticleSystemDesc{
        .duration = 1.0f, .loop = true, .rate = 28, .burst = 4, .lifetime = 1.5f, .lifetimeJitter = 0.25f,
        .speed = 0.35f, .speedJitter = 0.4f, .spreadDegrees = 25, .emitBox = {1.3f, 0.1f, 0.3f},
        .startSize = 0.16f, .endSize = 0.1f, .sizeJitter = 0.3f, .startColor = Color::Hex("#F48FB1"),
        .endColor = Color::Hex("#F48FB1", 0.0f), .spinDegrees = 40, .shape = ParticleShape::Heart,
        .maxParticles = 80, .worldSpace = true, .seed = 7});
}
} // namespace

std::string AssetsDir() {
    // A variable that is set but empty counts as unset, so the built-in folder is used instead of
    // paths that would start at "/".
    if (const char* dir = std::getenv("DAYCARE_ASSETS"); dir && *dir) return dir;
    return DAYCARE_ASSETS_DIR;
}

namespace {

nlohmann::json ReadJsonObject(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError("content: cannot read " + path);
    // With exceptions turned off, a syntax error comes back as a discarded value, so it ends in
    // the same ContentError as valid JSON of the wrong kind, such as [1, 2].
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw ContentError("content: " + path + " is not a JSON object");
    return j;
}

// The upgrade tracks' top levels: whole numbers from 1 up.
void LoadUpgrades(game::UpgradeCost& cost, const std::string& assetsDir) {
    const std::string path = assetsDir + "/upgrades.json";
    const nlohmann::json j = ReadJsonObject(path);
    auto maxLevel = [&](const char* track) {
        const auto it = j.find(track);
        // The order of the tests matters: the key must be known to exist before it is read from a
        // const object, and to be an integer before its range is checked. 5.0 is refused because
        // it parses as a float. Reading as long long lets 5000000000 fail the range test instead
        // of wrapping in an int.
        if (it == j.end() || !it->is_object() || !it->contains("maxLevel") || !(*it)["maxLevel"].is_number_integer() ||
            (*it)["maxLevel"].get<long long>() < 1 || (*it)["maxLevel"].get<long long>() > 1000)
            throw ContentError("content: " + path + " needs \"" + track + "\": { \"maxLevel\": a whole number 1 to 1000 }");
        return (*it)["maxLevel"].get<int>();
    };
    cost.maxUpgrade1 = maxLevel("idle");
    cost.maxUpgrade2 = maxLevel("quest");
}

void ApplyLinks(const Deployment& d) {
    // These fields are static, so they belong to the process and not to the scene; each build
    // writes them again from the deployment data.
    game::GlobalClass::moreGamesAndroid = d.moreGamesAndroid;
    game::GlobalClass::privacyPolicy = d.privacyPolicy;
    game::GlobalClass::makerPage = d.makerPage;
}

game::NumberHandler* AddNumberHandler(GameObject& managers, const std::string& assetsDir) {
    // The result holds either an error text or the lists. Once the error case has thrown, the
    // std::get below cannot fail, and no handler is added for a bad file.
    auto loaded = game::LoadNumberThresholds(assetsDir + "/number_thresholds.json");
    if (auto* error = std::get_if<std::string>(&loaded)) throw ContentError("content: " + *error);
    const auto& lists = std::get<game::ThresholdLists>(loaded);
    auto* numbers = managers.AddComponent<game::NumberHandler>();
    numbers->rngQuintillion = lists.rngQuintillion;
    numbers->rngSextillion = lists.rngSextillion;
    numbers->rngSeptillion = lists.rngSeptillion;
    numbers->rngOctillion = lists.rngOctillion;
    numbers->rngNonillion = lists.rngNonillion;
    numbers->rngDecillion = lists.rngDecillion;
    return numbers;
}

} // namespace

void BuildNurseryScene(Scene& scene, const std::string& assetsDir) {
    // Read before any object is created, so a failure here leaves the scene untouched.
    const Deployment deployment = LoadDeployment(assetsDir);
    ApplyLinks(deployment);

    // Managers first: their creation steps (and the listeners they add) come before the screens'.
    GameObject* managers = scene.CreateObject("Managers");
    AddNumberHandler(*managers, assetsDir);
    auto* director = managers->AddComponent<game::MainDirector>();
    managers->AddComponent<game::LocalDataManager>();
    managers->AddComponent<game::TutorialManager>();
    LoadUpgrades(*managers->AddComponent<game::UpgradeCost>(), assetsDir);
    auto* gpm = managers->AddComponent<game::GamePlayManager>();
    managers->AddComponent<game::ScoreManager>();
    auto* library = managers->AddComponent<BabyLibrary>();
    AddAudio(*managers);
    managers->AddComponent<game::AdsManager>()->gameId = deployment.adGameId;
    // After the save store: its pause handler writes the pause time this one may keep back.
    managers->AddComponent<game::OfflineEarnings>();
    auto* touch = managers->AddComponent<game::TouchScript>();
    // The babies' click colliders, and the props a finger takes in the games (layer 0).
    touch->touchLayer = LayerBit(0) | LayerBit(kBabyLayer);
    managers->AddComponent<game::AnalyticsManager>();
    managers->AddComponent<game::AchievementManager>();
    managers->AddComponent<game::SocialManager>();
    managers->AddComponent<game::LeaderBoardManager>()->leaderboardIds = deployment.leaderboards;

    StageSet stage = BuildNurseryStage(scene, assetsDir);
    // A child of the stage root and a sibling of the "Set" group, so hiding the set does not hide
    // the actors through their parent.
    GameObject* actors = scene.CreateObject("Actors", &stage.root->transform());
    auto* day = stage.root->AddComponent<game::DayManager>();
    day->actorParent = &actors->transform();
    day->mainCamPos = stage.dayView;
    day->dayEndCamPos = stage.dayEndView;
    day->dayProps = stage.dayDressing;
    day->dayEndProps = stage.nightDressing;
    day->setBG = stage.setBG;
    // Seats keep the order of the layout data, since the stage adds them in that order.
    day->actorPosArray = stage.seats;
    auto* caretakerAnim = stage.caretaker->AddComponent<Animator>();
    caretakerAnim->SetController(CaretakerController());
    day->caretaker = stage.caretaker->AddComponent<game::CaretakerChar>();
    auto* locations = stage.root->AddComponent<game::LocationManager>();
    for (const StageSet::Location& loc : stage.locations) {
        auto* object = loc.prop->AddComponent<game::LocationObject>();
        // The id comes from the layout data and need not equal the object's position in
        // locationArray.
        object->locIndex = loc.id;
        locations->locationArray.push_back(object);
    }
    auto* rig = stage.mainCamera->AddComponent<game::CameraManager>();
    rig->heartSystem = AddHeartRise(scene, *stage.mainCamera);

    // The classifieds' root: the board's markers live under it; it shows when a board opens.
    GameObject* classifieds = scene.CreateObject("Classifieds", &stage.root->transform());
    auto* classifiedManager = managers->AddComponent<game::ClassifiedManager>();
    classifiedManager->thisBase = classifieds;
    for (int i = 0; i < 4; ++i) {
        auto* marker = scene.CreateObject("QuestionSetting" + std::to_string(i), &classifieds->transform())->AddComponent<game::QuestionSetting>();
        // Marker ids run from 1 to 4 while their places in settingsArray run from 0 to 3.
        marker->locIndex = i + 1;
        classifiedManager->settingsArray.push_back(marker);
    }

    // Built after the stage, whose particle systems the reward notifier receives next, and before
    // the builders below that look up the main canvas.
    ScreenSet screens = BuildScreens(scene, assetsDir);
    screens.rewardNotifier->heartParticle2 = stage.hearts;
    screens.rewardNotifier->angryParticle2 = stage.angryPuffs;
    BuildServiceScreens(scene, *scene.Find("GuiController/MainCanvas"), assetsDir, deployment);
    gpm->topBanner = screens.topBanner;
    // The touch component was made before the games existed, so its pointer is filled in here; the
    // rest of the returned set is not needed.
    touch->balloonMiniGame = BuildMiniGames(scene, &scene.Find("GuiController/MainCanvas")->transform(), assetsDir).balloon;
    director->screenFade = screens.screenFade;

    // The day loop's screens go below the banner and the pop-ups (earlier siblings draw first).
    GameObject* canvas = scene.Find("GuiController/MainCanvas");
    if (!canvas) throw ContentError("content: the screens have no main canvas");
    // The count taken before and after the build tells which children are the day screens: they
    // are the last ones, starting at this index.
    const int before = canvas->transform().ChildCount();
    DayScreenSet dayScreens = BuildDayScreens(scene, &canvas->transform(), assetsDir);
    const int added = canvas->transform().ChildCount() - before;
    // Moving a child from before + i to i shifts those between up by one and leaves the next day
    // screen at before + i + 1. With three older children and two new ones, 0 1 2 A B becomes A 0
    // 1 2 B, then A B 0 1 2, so the screens keep their own order.
    for (int i = 0; i < added; ++i) canvas->transform().GetChild(before + i)->SetSiblingIndex(i);
    // The waiting parents, and the pay labels: over the day's screens, so that a label lands on
    // top of the day's total, and under the banner and the pop-ups.
    BuildCrowd(scene, stage, &canvas->transform());
    // Takes whichever child is last once the crowd is built, so nothing else may be added to the
    // canvas between the two calls. The day screens hold indices 0 to added - 1, which makes added
    // the first place above them.
    canvas->transform().GetChild(canvas->transform().ChildCount() - 1)->SetSiblingIndex(added);
    BuildNurseryEffects(scene, stage, *dayScreens.board->nextBtnGo);

    // "UpgradeBtn" opens the upgrade pop-up; its close button also reaches the day screen, which
    // shows the bottom bar again.
    if (screens.upgradePopUp) {
        // Copied to a local so that the click handler captures the pointer by value; a reference
        // into screens would dangle once this function returns.
        game::UpgradePopUp* popUp = screens.upgradePopUp;
        NeedComponent<Button>(dayScreens.day->gameObject(), "Base/BottomBar/UpgradeBtn")
            .onClick.Add(popUp, std::function<void(Button*)>([popUp](Button*) { popUp->InitScreen(); }));
        dayScreens.day->BindButton(popUp->closeButton);
        gpm->upgradeBadge = &Need(dayScreens.day->gameObject(), "Base/BottomBar/UpgradeBtn/Badge");
    }

    // Every ad shows a baby of its own.
    library->LoadFrom(assetsDir, size_t(dayScreens.adCount));
    // These are plain pointers to definitions the library owns, so its defs must stay in place for
    // as long as the play manager uses them.
    for (auto& def : library->defs) gpm->babyDefArray.push_back(def.get());
    BuildPortraitBooth(scene, *library);
}

void LoadNewGame(Scene& scene, const std::string& assetsDir) {
    // The folder is captured by copy because the scene keeps this function for later reloads, long
    // after the caller's string may be gone. The reset runs first, so that values the build writes
    // to static fields, such as the links, are set after it.
    scene.Load([assetsDir](Scene& s) {
        game::ResetProcessState();
        BuildNurseryScene(s, assetsDir);
    });
}

} // namespace content
