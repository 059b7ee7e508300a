// The windowed backend's contract with the application: it refuses to start without what it
// needs (a display, OpenGL 3.3, the font) with a clear message and exit code 2, runs silent
// without a sound device, pauses while minimised without running frames, quits on close, maps
// Escape to the back key and writes screenshots.
#include "look_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using engine::SdlSession;
using look::ScopedEnv;

// Records what the runtime told it.
class Probe : public engine::Component {
public:
    // Counts the frames that reached the game; several tests use zero to prove that none ran.
    int updates = 0;
    int quits = 0;
    bool sawBackKey = false;
    std::vector<bool> pauses;
    // Lets a test act from inside the pause callback, while Run has not yet returned.
    std::function<void(bool)> onPause;

    void OnUpdate() override {
        ++updates;
        // Latched, so a later frame without the key cannot clear it.
        sawBackKey = sawBackKey || engine::Input::BackKeyPressed();
    }
    void OnApplicationPause(bool paused) override {
        // Recorded before the hook runs, so the order stays right whatever the hook sets off.
        pauses.push_back(paused);
        if (onPause) onPause(paused);
    }
    void OnApplicationQuit() override { ++quits; }
};

class WindowLifecycle : public look::LookTest {
protected:
    void SetUp() override {
        LookTest::SetUp();
        // The failures provoked here would clutter the test output; the tests read them from log
        // instead. The setting is static and outlasts the fixture, so TearDown turns the echo back
        // on.
        engine::Log::SetEchoToStderr(false);
        scene.Load([this](engine::Scene& s) { probe = s.CreateObject("Probe")->AddComponent<Probe>(); });
    }
    void TearDown() override {
        LookTest::TearDown();
        engine::Log::SetEchoToStderr(true);
    }
    // The running test's name is part of the path, so two tests of one process can use the same
    // short name without sharing a file.
    std::string TempFile(const char* name) const {
        // The process id keeps runs from other checkouts on the same machine off this file.
        return (std::filesystem::temp_directory_path() /
                (std::string("daycare_look_") + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name))
            .string();
    }

    Probe* probe = nullptr;
    engine::LogCapture log;
};

TEST_F(WindowLifecycle, NoDisplayWithoutScreenshotSuggestsHeadless) {
    // All three have to be out of the way: a display server or a forced driver would give SDL
    // somewhere to open its window.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    const int code = engine::CreateSdlBackend()->Run(loop, engine::RunOptions{});
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(log.AnyContaining("no display")) << "the message should say why";
    EXPECT_TRUE(log.AnyContaining("--headless"));
    EXPECT_EQ(probe->updates, 0) << "no frame may run in an invisible window";
}

TEST_F(WindowLifecycle, StartUpFailuresNameTheirCause) {
    // Each case spoils one start-up requirement through the environment; mentions is the text that
    // the error must contain.
    struct Case {
        const char* what;
        const char* variable;
        const char* value;
        const char* mentions;
    } cases[] = {
        {"missing font", "DAYCARE_FONT_DIR", "/no/such/fonts", "/no/such/fonts/DejaVuSans.ttf"},
        {"OpenGL below 3.3", "MESA_GL_VERSION_OVERRIDE", "3.0", "OpenGL 3.0"},
    };
    for (const Case& c : cases) {
        ScopedEnv env(c.variable, c.value);
        std::string error;
        // Opened directly first, to check the error string itself. allowInvisible keeps a missing
        // display from being the failure that gets reported.
        EXPECT_FALSE(SdlSession::Open({.allowInvisible = true, .audio = false}, error)) << c.what;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        // Through the backend the same failure is exit code 2 with the message logged.
        log.Clear();
        engine::RunOptions shot;
        shot.screenshotPath = TempFile("never.png");
        EXPECT_EQ(engine::CreateSdlBackend()->Run(loop, shot), 2) << c.what;
        EXPECT_TRUE(log.AnyContaining(c.mentions)) << c.what;
        EXPECT_FALSE(std::filesystem::exists(shot.screenshotPath));
    }
}

TEST_F(WindowLifecycle, NoSoundDeviceRunsSilentAfterOneWarning) {
    // SDL knows no driver of this name, so opening audio fails even on a machine with a sound
    // card.
    ScopedEnv audio("SDL_AUDIODRIVER", "no_such_audio_driver");
    Open({.audio = true});
    EXPECT_FALSE(session->AudioLive());
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.text.find("audio") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // Sounds keep their time on the game clock, so game logic behaves as with sound.
    auto* source = probe->gameObject().AddComponent<engine::AudioSource>();
    // Half a second is 30 frames at 60 a second: the tone still plays after 10 frames and has
    // ended after 35.
    source->clip = engine::Synth::Tone({.seconds = 0.5f});
    source->Play();
    Frames(10);
    EXPECT_TRUE(source->IsPlaying());
    Frames(25);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(WindowLifecycle, MinimisedWindowPausesAndRunsNoFrames) {
    Open();
    // Open leaves the loop attached for Frames, whereas Run is handed the loop as an argument, so
    // the test lets go of it first.
    session->Detach();
    // Posted before Run starts, so the event is already waiting and the pause comes ahead of the
    // first frame.
    session->PostWindowEvent(SdlSession::WindowEvent::Minimised);
    engine::RunOptions options;
    // The limit has to count while the game is paused too; otherwise a run without frames would
    // not end.
    options.seconds = 0.4;
    EXPECT_EQ(session->Run(loop, options), 0);
    EXPECT_EQ(probe->pauses, std::vector<bool>{true});
    EXPECT_EQ(probe->updates, 0);
    // A run that ends while paused still tells the game that it is quitting.
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(WindowLifecycle, RestoringTheWindowResumesTheGame) {
    Open();
    session->Detach();
    // Run blocks, so the restore has to be posted from within it, at the moment the pause is
    // reported. The test on paused keeps the resume from posting another one.
    probe->onPause = [this](bool paused) {
        if (paused) session->PostWindowEvent(SdlSession::WindowEvent::Restored);
    };
    session->PostWindowEvent(SdlSession::WindowEvent::Minimised);
    engine::RunOptions options;
    options.seconds = 0.4;
    session->Run(loop, options);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_GT(probe->updates, 0);
}

TEST_F(WindowLifecycle, ClosingTheWindowQuits) {
    Open();
    session->Detach();
    session->PostWindowEvent(SdlSession::WindowEvent::Close);
    engine::RunOptions options;
    // Only an upper bound, as Close ends the run first. If the event were ignored, the run would
    // still stop and the check for zero updates would fail.
    options.seconds = 30;
    EXPECT_EQ(session->Run(loop, options), 0);
    EXPECT_EQ(probe->quits, 1);
    EXPECT_EQ(probe->updates, 0);
}

TEST_F(WindowLifecycle, EscapeIsTheBackKey) {
    Open();
    session->PostBackKey();
    Frames(1);
    EXPECT_TRUE(probe->sawBackKey);
}

TEST_F(WindowLifecycle, ScreenshotRunsTheGameClockThenWritesPng) {
    engine::RunOptions options;
    options.screenshotPath = TempFile("shot.png");
    options.screenshotAt = 0.25;
    // Clears any leftover, so the file read below must come from this run.
    std::filesystem::remove(options.screenshotPath);
    EXPECT_EQ(engine::CreateSdlBackend()->Run(loop, options), 0);
    EXPECT_EQ(probe->updates, 15) << "0.25 s at 60 frames per second";
    EXPECT_EQ(probe->quits, 1);
    std::ifstream png(options.screenshotPath, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG starts with the byte 0x89 and then these letters, hence the offset of 1. If the file
    // is missing, magic stays zero and the comparison fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(options.screenshotPath);
}

TEST_F(WindowLifecycle, UnwritableScreenshotIsReported) {
    engine::RunOptions options;
    options.screenshotPath = "/no/such/folder/shot.png";
    // The same exit code as a failed start, with the path in the log so that the user can see
    // which file could not be written.
    EXPECT_EQ(engine::CreateSdlBackend()->Run(loop, options), 2);
    EXPECT_TRUE(log.AnyContaining("/no/such/folder/shot.png"));
}

} // namespace

namespace {

// Touch-screen fingers arrive as touches with small ids; the first finger also drives the
// primary pointer, so taps work the same as mouse clicks.
class TouchInput : public look::LookTest {};

TEST_F(TouchInput, FingersBecomeTouchesWithSmallIds) {
    Open();
    // The device's own ids may be large and in no order; touches are numbered from 0 as the
    // fingers land, so 9001 becomes 0 and 4242 becomes 1.
    session->PostFinger(9001, SdlSession::FingerPhase::Down, {100, 200});
    session->PostFinger(4242, SdlSession::FingerPhase::Down, {300, 600});
    Frames(1);
    ASSERT_EQ(engine::Input::TouchCount(), 2);
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);
    EXPECT_NEAR(engine::Input::GetTouch(1).position.x, 300.0f, 1.0f);
    EXPECT_NEAR(engine::Input::GetTouch(1).position.y, 600.0f, 1.0f) << "screen y counts from the bottom";
    EXPECT_TRUE(engine::Input::PointerHeld()) << "the first finger is the primary pointer";

    session->PostFinger(9001, SdlSession::FingerPhase::Up, {100, 200});
    session->PostFinger(4242, SdlSession::FingerPhase::Move, {310, 590});
    // This frame takes in the lift, so id 0 is free before the next finger lands. The remaining
    // finger does not take over as the primary pointer.
    Frames(1);
    EXPECT_FALSE(engine::Input::PointerHeld());
    session->PostFinger(777, SdlSession::FingerPhase::Down, {50, 50});
    Frames(1);
    // Finger 0 was freed; the new finger takes it, the moving one keeps 1.
    ASSERT_EQ(engine::Input::TouchCount(), 2);
    // The index is not the finger id: the older touch moves up to index 0 but keeps id 1, and the
    // new finger comes after it with id 0.
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 1);
    // Its move was reported in the frame before and nothing has been posted for it since.
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 0);
}

} // namespace
