// app/main.cpp — the daycare binary: reads the command line, opens the save store, builds the
// nursery scene and runs it on the headless or the windowed backend.
#include "app/autoplay/autoplayer.h"
#include "app/command_line.h"
#include "app/monkey/monkey.h"
#include "app/save_tools.h"
#include "content/deployment.h"
#include "content/nursery_scene.h"
#include "content/sounds.h"
#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/start_up_task.h"
#include "engine/core/scene.h"
#include "engine/net/http.h"
#include "engine/platform/backend.h"
#include "engine/platform/quit_signals.h"
#include "engine/runtime/frame_systems.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/narrator.h"
#include "game/core/number_handler.h"

#ifdef DAYCARE_HAS_WINDOW
#include "engine/platform/sdl/sdl_backend.h"
#endif

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

namespace {

// The save's folder when none is given, or empty when the environment names no home: the game
// then asks for --data-dir rather than guess a folder (the working one would scatter saves).
std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/daycare";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/daycare";
    return {};
}

// Below this many open files at once the game refuses to start: the save with its log and
// shared memory, a content file, libcurl loading, a transfer and a window's driver need far
// fewer, and a start that ran out part way would stop on whichever file came last.
constexpr rlim_t kMinOpenFiles = 64;

// Raises the soft limit on open files as far as needed and allowed; false when the hard limit
// is below kMinOpenFiles, with `have` the most the game may open.
bool EnoughOpenFiles(rlim_t& have) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return true;
    have = limit.rlim_cur;
    if (limit.rlim_cur >= kMinOpenFiles) return true;
    if (limit.rlim_max < kMinOpenFiles) {
        have = limit.rlim_max;
        return false;
    }
    limit.rlim_cur = kMinOpenFiles;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// Set when the built-in player gave up on a game that no longer moved on: the exit code says so.
bool autoplayGaveUp = false;

// The built-in player, as the command line asks.
void AddAutoplayer(engine::Scene& scene, const CommandLine& cl) {
    autoplay::Options play;
    play.days = cl.days;
    play.skill = cl.skill == "average" ? autoplay::Skill::Average
               : cl.skill == "poor"    ? autoplay::Skill::Poor
               : cl.skill == "random"  ? autoplay::Skill::Random
                                       : autoplay::Skill::Perfect;
    play.take = cl.take == "3x" ? autoplay::Take::Three : cl.take == "random" ? autoplay::Take::Random : autoplay::Take::One;
    play.buy = cl.buy;
    play.print = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    play.stuck = [](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        autoplayGaveUp = true;
    };
    scene.CreateObject("Autoplayer")->AddComponent<autoplay::Autoplayer>()->options = std::move(play);
}

// The monkey, as the command line asks.
void AddMonkey(engine::Scene& scene, const CommandLine& cl) {
    monkey::Options m;
    m.events = cl.monkey;
    m.window = !cl.headless;
    m.print = [](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    };
    scene.CreateObject("Monkey")->AddComponent<monkey::Monkey>()->options = std::move(m);
}

} // namespace

int main(int argc, char** argv) {
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", engine::Log::OneLine(parsed.error).c_str());
        return 2;
    }
    const CommandLine& cl = parsed.options;
    if (cl.help) return WriteOut(UsageText());
    if (cl.version)
        return WriteOut("daycare " + engine::Application::Version() + " (" + engine::Application::Identifier() + ")\n");

    // A bad deployment file stops the game before the save is touched.
    if (!cl.deployment.empty()) {
        content::UseDeploymentFile(cl.deployment);
        try {
            content::LoadDeployment(content::AssetsDir());
        } catch (const content::ContentError& e) {
            Tell(std::string("--deployment: ") + e.what());
            return 2;
        }
    }

    // Before any thread starts: every later thread inherits the blocked signals. Not earlier: a
    // start refused over its arguments touches nothing a signal could cut short, and leaves no
    // watcher thread still starting up as the process exits.
    engine::QuitSignals::Install();

    const std::string dataDir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
    if (dataDir.empty()) {
        Tell("neither XDG_DATA_HOME nor HOME names a home folder, so there is no place for the save; give one with "
             "--data-dir DIR");
        return 2;
    }
    if (const std::string why = DataFolderProblem(dataDir, !cl.dumpSave && !cl.backups); !why.empty()) {
        Tell(why);
        return 2;
    }
    if (cl.dumpSave) return DumpSave(dataDir);
    if (!cl.importSave.empty()) return ImportSave(dataDir, cl.importSave);
    if (cl.backups) return ListBackups(dataDir);
    if (!cl.restoreBackup.empty()) return RestoreBackup(dataDir, cl.restoreBackup);
    if (rlim_t have = 0; !EnoughOpenFiles(have)) {
        Tell("only " + std::to_string(have) + " files may be open at once (ulimit -n), and the game needs " +
             std::to_string(kMinOpenFiles) + "; nothing was read or written");
        return 2;
    }
    // The sounds are pure arithmetic and nothing needs them before the audio manager is built:
    // synthesise them on their own thread meanwhile (that step waits for them if need be).
    engine::StartUpTask sounds([] { content::SoundLibrary(); });
    // The cross promotion asks the network in the first frame: libcurl is loaded meanwhile too.
    engine::Http::Preload();
    // Waited for on every way out of main, before exit() runs the libraries' clean-up.
    struct NetworkLoad {
        ~NetworkLoad() { engine::Http::FinishPreload(); }
    } networkLoad;
    engine::SaveBackups backups(BackupsPath(dataDir));
    std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(SavePath(dataDir), &backups);
    engine::PlayerPrefs::UseBackups(&backups);

    engine::Random::Seed(cl.seed ? *cl.seed
                                 : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::PlayerPrefs::Use(store.get());
    // Pause and quit writes are kept even though the game asks for no flush there.
    engine::Scene::SetLifecycleHook([] { engine::PlayerPrefs::Save(); });
    game::NumberHandler::SetDecimalMark(game::NumberHandler::DecimalMarkFromLocale());

    std::unique_ptr<engine::Backend> backend;
    if (cl.headless) {
        backend = engine::CreateHeadlessBackend();
    } else {
#ifdef DAYCARE_HAS_WINDOW
        backend = engine::CreateSdlBackend();
#else
        Tell("this build has no window; run it with --headless");
        return 2;
#endif
    }

    engine::Scene scene;
    engine::FrameLoop loop(scene);
    engine::AddGameFrameSystems(loop);
    engine::Narrator narrator([](const std::string& line) {
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    });
    if (cl.narrate) loop.observers.push_back([&] { narrator.Observe(scene); });

    // The start-up director reads the screen's shape in its creation step, before the backend runs.
    engine::Screen::SetSize(cl.width, cl.height);
    if (engine::Application::QuitRequested()) {
        // A signal during the store's opening: nothing ran, nothing more to save.
        engine::QuitSignals::Done();
        return 0;
    }
    const std::string assets = content::AssetsDir();
    // The backend builds the game: a window's backend while its driver loads.
    bool built = false;
    auto build = [&] {
        try {
            content::LoadNewGame(scene, assets);
        } catch (const content::ContentError&) {
            throw;
        } catch (const std::exception& e) {
            // Content the loaders did not foresee still stops with a message, never an abort.
            throw content::ContentError("the nursery cannot be built from " + assets + ": " + e.what());
        }
        if (cl.autoplay) AddAutoplayer(scene, cl);
        if (cl.monkey > 0) AddMonkey(scene, cl);
        built = true;
    };

    engine::RunOptions options;
    options.seconds = cl.seconds;
    options.width = cl.width;
    options.height = cl.height;
    options.screenshotPath = cl.screenshot;
    options.screenshotAt = cl.screenshotAt;
    options.firstFrame = cl.firstFrame;
    options.allowInvisible = cl.monkey > 0;
    options.build = build;
    int code = 0;
    try {
        code = backend->Run(loop, options);
    } catch (const content::ContentError& e) {
        Tell(e.what());
        // Bad content stops the game before anything ran: nothing to save.
        if (!built) return 2;
        // A scene reload with bad content.
        code = 2;
    }
    if (autoplayGaveUp && code == 0) code = 3;
    scene.Clear();
    // A transfer no routine holds any more (a stalled endpoint) is let go, never waited for.
    engine::Http::ReleaseAll();
    // A frame cut short by an error still commits what it saved.
    engine::PlayerPrefs::FrameEnd();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Use(nullptr);
    engine::PlayerPrefs::UseBackups(nullptr);
    if (const int sig = engine::QuitSignals::Received())
        engine::Log::Info(std::string("quit: ") + (sig == SIGINT ? "SIGINT" : "SIGTERM") + " asked to quit; the game quit as its window's close would");
    engine::QuitSignals::Done();
    return code;
}
