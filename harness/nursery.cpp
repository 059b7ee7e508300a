/*
 * Plays the game from code. Harness points PlayerPrefs at an in-memory store, resets the
 * process-wide state and registers the frame systems; Nursery builds the real scene on top and
 * acts as the player through injected pointer events, running simulated frames so that the game
 * can respond. A day is reached by Boot, WaitForFade and ChooseBabies in that order, which
 * BeginDay strings together. Looking up a missing label or button throws, while a tap that cannot
 * reach its button is reported as false or null.
 */
#include "harness/nursery.h"

#include "content/nursery_scene.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/services/ad_network.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/save_text.h"
#include "engine/runtime/frame_systems.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/classified/classified_screen.h"
#include "game/day/day_manager.h"
#include "game/core/event_broker.h"
#include "game/core/player_object.h"
#include "game/day/process_state.h"
#include "game/core/number_handler.h"
#include "game/minigames/minigame_manager.h"
#include "game/persistence/save_keys.h"
#include "game/ui/preloader_screen.h"

#include <algorithm>
#include <stdexcept>

namespace support {

namespace {
// From the table of save keys: what the first-run step writes, with the running version.
std::vector<std::pair<std::string, std::string>> FreshInstallSave() {
    std::vector<std::pair<std::string, std::string>> save;
    auto typeName = [](game::SaveType t) { return t == game::SaveType::Int ? "int" : t == game::SaveType::Float ? "float" : "text"; };
    // Rows with an empty first-run value are left out of the expected save.
    for (const game::SaveKeyRow& row : game::SaveKeys::All())
        if (!row.firstRunValue.empty())
            save.emplace_back(game::SaveKeys::Name(row), std::string(typeName(row.type)) + "\t" + std::string(row.firstRunValue));
    save.emplace_back(game::SaveKeys::Name("appVersion"), "text\t" + engine::Application::Version());
    // Sorting comes after the version is added, so the order depends on the keys alone and not on
    // the table.
    std::sort(save.begin(), save.end());
    return save;
}
} // namespace

std::string FreshInstallDump() {
    std::string text;
    for (const auto& [key, typedValue] : FreshInstallSave()) text += key + "\t" + typedValue + "\n";
    return text;
}

namespace {
// A new process: a new game's reset (the same call the game makes) and what the host of a game
// provides besides, back to how a process starts.
void ResetGlobals(uint64_t seed) {
    // The game's own reset runs first and the host's settings follow, so the values set below are
    // the ones that stand.
    game::ResetProcessState();
    game::NumberHandler::SetDecimalMark('.');
    engine::FrameLoop::ResetClock();
    engine::Random::Seed(seed);
    engine::Clock::UseSystemClock();
    engine::Input::Reset();
    engine::AdNetwork::Reset();
    engine::AdNetwork::SetVideoPlayback(false);
    // The host's mixer: a test may have made it live (tests/support/sound_probe.h).
    engine::AudioMixer::Instance().Reset();
    engine::Application::ClearQuit();
    engine::Screen::SetSize(540, 960);
    engine::Scene::SetLifecycleHook({});
}
} // namespace

Harness::Harness(uint64_t seed) : store_(engine::SettingsStore::Open(":memory:")), seed_(seed) {
    engine::Log::SetEchoToStderr(false);
    // PlayerPrefs is switched to this store before the reset, so any preference touched from here
    // on belongs to this harness.
    engine::PlayerPrefs::Use(store_.get());
    ResetGlobals(seed_);
    engine::AddGameFrameSystems(loop);
}

Harness::~Harness() {
    // The scene is cleared while PlayerPrefs still has its store, so objects being torn down can
    // still reach it. PlayerPrefs must let go before the members are destroyed, since it was given
    // only a raw pointer to the store.
    scene.Clear();
    ResetGlobals(seed_);
    engine::PlayerPrefs::Use(nullptr);
    engine::Log::SetEchoToStderr(true);
}

std::string Harness::Dump() const { return engine::DumpStore(*store_); }

// The store is left alone, so saved data carries over, while the random stream starts again from
// the same seed.
void Harness::ResetProcess() {
    scene.Clear();
    ResetGlobals(seed_);
}

// This and SaveDaysPlayed write straight to the store, so call them before Boot, which has the
// preloader load the saved data.
void Harness::SaveReturningPlayer(const std::string& credit) {
    const std::string id = engine::Application::Identifier() + ".";
    store_->SetString(id + "appVersion", engine::Application::Version());
    // This key is stored without the application identifier that prefixes the other two.
    store_->SetInt("isFirstTime", 0);
    store_->SetString(id + "PlayerCredit", credit);
}

void Harness::SaveDaysPlayed(int dayCount) {
    const std::string id = engine::Application::Identifier() + ".";
    store_->SetInt(id + "dayCount", dayCount);
    store_->SetInt(id + "TutorialState", 2);
}

void Nursery::Build() {
    content::LoadNewGame(scene, content::AssetsDir());
}

void Nursery::Boot() {
    // A scene that is already built is kept, so a test can call Build, adjust objects and then
    // Boot.
    if (scene.Roots().empty()) Build();
    // The preloader hands over at the first frame after its 2.5 s; a little margin, bounded.
    for (int i = 0; i < 400 && game::PreloaderScreen::instance(); ++i) RunFrames(1);
    // After 400 frames the wait gives up, and throwing stops a test from carrying on with the
    // preloader still up.
    if (game::PreloaderScreen::instance()) throw std::runtime_error("the preloader never handed over");
}

void Nursery::WaitForFade() {
    for (int i = 0; i < 400; ++i) {
        const auto* fade = Find(kScreenFade);
        const auto* image = fade ? fade->GetComponent<engine::Image>() : nullptr;
        // The fade blocks taps through its image's raycastTarget; with no fade object or no image
        // there is nothing to wait for.
        if (!image || !image->raycastTarget) return;
        RunFrames(1);
    }
    throw std::runtime_error("the fade never let touches through");
}

// Only builds the scene; call Boot afterwards to go through the preloader again.
void Nursery::Restart() {
    ResetProcess();
    Build();
}

std::string Nursery::Label(std::string_view path) const {
    // Checked apart from the text below, so the error tells a wrong path from an object that has
    // no label.
    if (!probe.Node(path)) throw std::runtime_error("no object at " + std::string(path));
    const engine::Text* text = probe.TextOf(path);
    if (!text) throw std::runtime_error("no label at " + std::string(path));
    return text->text();
}

bool Nursery::Visible(std::string_view path) const { return probe.Visible(path); }

engine::Button* Nursery::ButtonOf(std::string_view path) const {
    if (!probe.Node(path)) throw std::runtime_error("no object at " + std::string(path));
    engine::Button* button = probe.ButtonOf(path);
    if (!button) throw std::runtime_error("no button at " + std::string(path));
    return button;
}

bool Nursery::Tap(std::string_view path) {
    ButtonOf(path);  // names a missing button
    if (!probe.Reaches(path)) return false;
    const glm::vec2 at = probe.Centre(path);
    // Press and release each get a frame of their own, both at the centre measured before the
    // press, even if the button moves in between.
    engine::Input::InjectPointerDown(at);
    RunFrames(1);
    engine::Input::InjectPointerUp(at);
    RunFrames(1);
    return true;
}

void Nursery::SimulateTap(std::string_view path) { ButtonOf(path)->SimulateTap(); }

void Nursery::TapBaby(const game::PlayerObject* baby) {
    const auto* collider = baby->gameObject().GetComponentInChildren<engine::Collider>();
    if (!collider) throw std::runtime_error("the baby has no click collider");
    // The collider's centre is in its own local space, so it goes through the transform to the
    // world and then through the camera to the screen.
    const glm::vec3 world = collider->transform().TransformPoint(collider->center);
    const glm::vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
    engine::Input::InjectPointerDown({screen.x, screen.y});
    RunFrames(1);
    engine::Input::InjectPointerUp({screen.x, screen.y});
    RunFrames(1);
}

game::MinigameBase* Nursery::CareFor(game::MiniGameType type, const std::function<void(double)>& wait) {
    auto pause = [&](double seconds) { wait ? wait(seconds) : RunSeconds(seconds); };
    game::PlayerObject* crying = nullptr;
    for (int i = 0; i < 60 && !crying; ++i) {
        pause(0.1);
        // The loop does not stop at the first match, so if several babies are in action the last
        // one in the list is taken.
        for (game::PlayerObject* a : game::DayManager::Instance()->allActors)
            if (a->isInAction) crying = a;
    }
    if (!crying) return nullptr;
    // The need is replaced before the tap, so the type is already in place when the menu opens.
    crying->actorIssueType = type;
    TapBaby(crying);
    pause(1.0);  // the camera turns to the baby; the menu opens
    if (!Tap(content::nodes::kMenu + "/CorrectAction")) return nullptr;
    RunFrames(2);
    const auto* manager = game::MinigameManager::Instance();
    return manager ? manager->GameOf(type) : nullptr;
}

bool Nursery::ChooseBabies(int count) {
    const auto* board = game::ClassifiedScreen::Instance();
    if (!board) return false;
    if (count < 0) count = board->maxSelectCount;
    const std::string base(kBoard);
    // With a count of 4 and every ad selectable, page 1 gives three, page 2 gives one and page 0
    // is never opened.
    for (int page : {1, 2, 0}) {
        for (int ad = 0; ad < 3 && count > 0; ++ad) {
            const std::string select = base + "/Scroller/Content/Page" + std::to_string(page) + "/Ad" + std::to_string(ad) + "/Select";
            // Tested before the page is turned, so a page with no selectable ad costs no turn.
            if (!Visible(select)) continue;
            if (board->classifiedScroller->CurrentPage() != page) {
                if (!Tap(base + "/Pagination/Toggle" + std::to_string(page))) return false;
                RunSeconds(1.2);  // the settle on the page (damped over 0.3 s)
            }
            if (!Tap(select)) return false;
            --count;
        }
    }
    // If the board runs out of ads first, count stays above zero and Next is not tapped.
    return count == 0 && Tap(base + "/Next");
}

bool Nursery::BeginDay(int count) {
    Boot();
    WaitForFade();
    if (!ChooseBabies(count)) return false;
    RunSeconds(0.5);
    return true;
}

game::MinigameBase* Nursery::StartMiniGame(game::MiniGameType type) {
    // Raises the start event directly, skipping the cry, the tap on the baby and the menu that
    // CareFor goes through.
    game::EventBroker::CallAct_StartMiniGame(type);
    RunFrames(1);
    const auto* manager = game::MinigameManager::Instance();
    return manager ? manager->GameOf(type) : nullptr;
}

} // namespace support
