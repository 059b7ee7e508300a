// tests/look/look_fixture.h — a windowed session on SDL's offscreen driver with a scene and
// frame loop attached, and small pixel helpers. Look tests check what a player would see
// (something drawn where it should be), never exact pixels.
#pragma once
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/sdl/frame_capture.h"
#include "engine/platform/sdl/sdl_backend.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "harness/nursery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The median colour of the pixels where one face of a box is drawn (the face whose outward
// normal is `face`, a local axis such as {0, 0, -1}), sampled on a 25 x 25 grid of its points on
// screen; what stands in front of the face is a minority of the samples. `samples` (optional)
// says how many points were on screen; with none the colour is black.
inline Rgb MedianFaceColour(const engine::sdl::FrameImage& image, const engine::Camera& camera, const engine::Transform& box,
                            glm::vec3 face, int* samples = nullptr) {
    std::vector<int> r, g, b;
    // The two axes across the face.
    const glm::vec3 u = face.x != 0 ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 v = glm::cross(face, u);
    for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 24; ++j) {
            const glm::vec3 local = 0.5f * face + (-0.5f + float(i) / 24.0f) * u + (-0.5f + float(j) / 24.0f) * v;
            const glm::vec3 s = camera.WorldToScreenPoint(box.TransformPoint(local));
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(image.width) || s.y >= float(image.height)) continue;
            const Rgb c = Unpack(image.At(int(s.x), int(s.y)));
            r.push_back(c.r);
            g.push_back(c.g);
            b.push_back(c.b);
        }
    if (samples) *samples = int(r.size());
    if (r.empty()) return {0, 0, 0};
    auto median = [](std::vector<int>& x) {
        std::nth_element(x.begin(), x.begin() + std::ptrdiff_t(x.size() / 2), x.end());
        return x[x.size() / 2];
    };
    return {median(r), median(g), median(b)};
}

// A 540 x 960 session (the default window) with no display, and no sound unless asked; null,
// with the reason in `error`, when it cannot open.
inline std::unique_ptr<engine::SdlSession> OpenOffscreen(std::string& error, bool audio = false) {
    engine::SessionDesc desc;
    desc.allowInvisible = true;
    desc.vsync = false;
    desc.audio = audio;
    return engine::SdlSession::Open(desc, error);
}

// The game's real nursery (support::Nursery) in a windowed session with no display and no sound.
// The test opens the session and attaches the nursery's loop when it wants frames drawn; each
// shot is written next to the test binary (<prefix><name>.png) for people to look at.
class NurseryLookTest : public ::testing::Test {
protected:
    explicit NurseryLookTest(std::string shotPrefix) : shotPrefix_(std::move(shotPrefix)) {}

    void TearDown() override {
        if (session) session->Detach();
        n.scene.Clear();
    }

    // Opens a 540 x 960 session (not attached yet).
    void OpenSession() {
        std::string error;
        session = OpenOffscreen(error);
        ASSERT_TRUE(session) << error;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            session->Frame(n.loop, 1.0 / 60);
            session->Present();
        }
    }
    // Draws one more frame, writes it as <prefix><name>.png and returns it.
    engine::sdl::FrameImage Shot(const std::string& name) {
        session->Frame(n.loop, 1.0 / 60);
        engine::sdl::FrameImage image = session->Capture();
        session->Present();
        std::string error;
        EXPECT_TRUE(engine::sdl::WritePng(image, shotPrefix_ + name + ".png", error)) << error;
        return image;
    }
    // Where the UI object at `path` is drawn, in screen pixels.
    engine::Rect PixelsOf(std::string_view path) const {
        const engine::GameObject* o = n.Find(path);
        EXPECT_TRUE(o) << path;
        if (!o) return {};
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->CanvasRect();
        const float k = engine::Canvas::ScaleFactor();
        return {r.x * k, r.y * k, r.w * k, r.h * k};
    }
    // Pixels within the rectangle (clipped to the image) close to the colour.
    static int CountNear(const engine::sdl::FrameImage& image, engine::Rect r, Rgb colour, int tolerance = 60) {
        int count = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(image.height, int(r.y + r.h)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(image.width, int(r.x + r.w)); ++x)
                if (Distance(Unpack(image.At(x, y)), colour) < tolerance) ++count;
        return count;
    }

    support::Nursery n;
    std::unique_ptr<engine::SdlSession> session;

private:
    std::string shotPrefix_;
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
