// tests/look/look_fixture.h — a windowed session on SDL's offscreen driver with a scene and
// frame loop attached, and small pixel helpers. Look tests check what a player would see
// (something drawn where it should be), never exact pixels.
#pragma once
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/sdl/sdl_backend.h"
#include "engine/ui/ui_events.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace look {

struct Rgb {
    int r, g, b;
};

inline Rgb Unpack(uint32_t p) { return {int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF)}; }
inline int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class LookTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FrameLoop::ResetClock();
        engine::Input::Reset();
        engine::UiEvents::Reset();
        loop.systems.push_back([this] { engine::UiEvents::Process(scene); });
    }
    void TearDown() override {
        if (session) session->Detach();
        scene.Clear();
        session.reset();
    }

    // Opens a 540 x 960 session (the default window) with no display needed.
    void Open(engine::SessionDesc desc = {}) {
        desc.allowInvisible = true;
        desc.vsync = false;
        std::string error;
        session = engine::SdlSession::Open(desc, error);
        ASSERT_TRUE(session) << error;
        session->Attach(loop);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            session->Frame(loop, 1.0 / 60);
            session->Present();
        }
    }
    // Draws one more frame and returns it.
    engine::sdl::FrameImage Shot() {
        session->Frame(loop, 1.0 / 60);
        engine::sdl::FrameImage image = session->Capture();
        session->Present();
        return image;
    }

    engine::Scene scene;
    engine::FrameLoop loop{scene};
    std::unique_ptr<engine::SdlSession> session;
};

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) { had_ = true; old_ = old; }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

} // namespace look
