#include "engine/platform/sdl/sdl_backend.h"

#include "engine/core/application.h"
#include "engine/core/frame_loop.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/start_up_task.h"
#include "engine/platform/sdl/frame_signature.h"
#include "engine/platform/sdl/gl_device.h"
#include "engine/platform/sdl/gl_frame_target.h"
#include "engine/platform/sdl/gl_scene_renderer.h"
#include "engine/platform/sdl/gl_ui_renderer.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_text.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/window_requests.h"
#include "engine/render/damage.h"
#include "engine/services/ad_network.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include "engine/platform/sdl/gl_api.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

// For the page's tests, which tap what a player sees (window.daycare.rectOf): where the UI node
// at `path` (a scene path, "GuiController/MainCanvas/…") is drawn, as "x y w h W H": its middle
// and size in the drawing surface's pixels, from its bottom-left corner, and the surface's
// size; empty when the running scene has no such node.
namespace {
engine::FrameLoop* pageLoop = nullptr;  // the loop the page's frames run, while they do
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* daycare_rect_of(const char* path) {
    static std::string answer;
    answer.clear();
    const engine::GameObject* node = pageLoop && path ? pageLoop->scene().Find(path) : nullptr;
    const auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return answer.c_str();
    const engine::Rect r = rect->CanvasRect();
    const glm::vec2 at = engine::Canvas::CanvasToScreen(r.Center());
    const glm::vec2 size = engine::Canvas::CanvasToScreen({r.w, r.h});
    answer = fmt::format("{} {} {} {} {} {}", at.x, at.y, size.x, size.y, engine::Screen::Width(), engine::Screen::Height());
    return answer.c_str();
}
#endif

namespace engine {

double SecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat: when the process started, in clock ticks after boot.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {}
    const double startTicks = std::atof(field.c_str());
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startTicks / double(sysconf(_SC_CLK_TCK));
}

namespace {
std::atomic<long long> g_keptMismatches{0};

// The pixels of a framebuffer (0: the window's).
sdl::FrameImage ReadFrame(unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    sdl::FrameImage image = sdl::CaptureFrame(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}
} // namespace

long long SdlSession::KeptFrameMismatches() { return g_keptMismatches; }

struct SdlSession::Impl {
    // Declared in teardown order reversed: GL objects go before the window and its context.
    sdl::Window window;
    sdl::AudioDevice audio;
    bool ttf = false;
    std::unique_ptr<gl::Device> device;
    std::unique_ptr<gl::TextCache> text;
    std::unique_ptr<gl::SceneRenderer> scene;
    std::unique_ptr<gl::UiRenderer> ui;
    std::unique_ptr<gl::FrameTarget> kept;  // the last frame, redrawn where it changed
    std::unique_ptr<sdl::EventTranslator> events;
    std::function<void()> previousDraw;
    long long frames = 0;
    bool audioWanted = false;
    uint64_t lastSignature = 0;  // of the picture last drawn
    bool drawnOnce = false;
    bool redrawEveryFrame = false;
    bool forceDraw = false;
    bool backBufferValid = false;  // drawn since the last swap
    bool keptValid = false;        // the kept frame holds the last frame drawn
    bool checkKept = false;        // $DAYCARE_CHECK_KEPT_FRAME: every 8th frame drawn in part is checked
    long long checks = 0;
    std::unique_ptr<gl::FrameTarget> scratch;  // the frame drawn whole, for the check
    // A minimise asked for through WindowRequests: when the window system restores it.
    std::optional<std::chrono::steady_clock::time_point> restoreAt;

    ~Impl() {
        scratch.reset();
        kept.reset();
        ui.reset();
        scene.reset();
        text.reset();
        device.reset();
        if (ttf) TTF_Quit();
    }
};

SdlSession::SdlSession() : impl_(std::make_unique<Impl>()) {}

SdlSession::~SdlSession() {
    Detach();
    Application::SetUrlOpener(nullptr);
    impl_.reset();
}

std::unique_ptr<SdlSession> SdlSession::Open(const SessionDesc& desc, std::string& error) {
    std::unique_ptr<SdlSession> s(new SdlSession());
    Impl& m = *s->impl_;
    sdl::WindowDesc wd;
    wd.width = desc.width;
    wd.height = desc.height;
    wd.allowInvisible = desc.allowInvisible;
    wd.vsync = desc.vsync;
    wd.samples = desc.samples;
    if (const char* msaa = std::getenv("DAYCARE_MSAA"); msaa && *msaa) {
        const std::string asked = msaa;
        if (asked == "0" || asked == "2" || asked == "4") wd.samples = std::atoi(msaa);
        else Log::Warning("render: DAYCARE_MSAA takes 0, 2 or 4 samples, not \"" + asked + "\"; using the default");
    }
    std::exception_ptr alongsideError;
    std::optional<StartUpTask> alongside;
    if (desc.alongside) {
        sdl::Window::PrepareDriverEnvironment();
        alongside.emplace([&] {
            try {
                desc.alongside();
            } catch (...) {
                alongsideError = std::current_exception();
            }
        });
    }
    const bool opened = m.window.Open(wd, error);
    if (opened && desc.fastStart) {
        // Something in the window at once, in the colour the preloader will paint.
        glClearColor(desc.startColor.r, desc.startColor.g, desc.startColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m.window.Swap();
    }
    alongside.reset();
    if (alongsideError) std::rethrow_exception(alongsideError);
    if (!opened) return nullptr;

    if (TTF_Init() != 0) {
        error = std::string("text: cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    m.ttf = true;
    std::string fontDir = desc.fontDir;
    if (fontDir.empty()) {
        const char* env = std::getenv("DAYCARE_FONT_DIR");
        fontDir = env && *env ? env : gl::TextCache::kDefaultFontDir;
    }
    m.device = std::make_unique<gl::Device>();
    m.text = std::make_unique<gl::TextCache>();
    m.scene = std::make_unique<gl::SceneRenderer>();
    m.ui = std::make_unique<gl::UiRenderer>();
    if (!m.text->Init(fontDir, error)) return nullptr;
    if (!m.device->Init(error) || !m.scene->Init(*m.device, error) || !m.ui->Init(*m.device, *m.text, error)) {
        error = "render: " + error;
        return nullptr;
    }
    m.kept = std::make_unique<gl::FrameTarget>();
    if (const char* check = std::getenv("DAYCARE_CHECK_KEPT_FRAME")) m.checkKept = *check && std::string(check) != "0";
    // A multisampled screen is drawn whole each time: its samples cannot be kept in a copy.
    if (m.window.Samples() > 0) m.kept->Disable();
    // (The check compares two framebuffers of one format; a window's own may round differently.)
    else if (m.window.KeepsBackBuffer() && !m.checkKept) m.kept->UseWindow();
    m.events = std::make_unique<sdl::EventTranslator>(m.window);
    m.audioWanted = desc.audio;
    if (desc.audio && !desc.fastStart) m.audio.Open();
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("app: cannot open " + url + ": " + SDL_GetError());
        return false;
    });
    s->UpdateSize();
    return s;
}

void SdlSession::UpdateSize() {
    impl_->window.DrawableSize(width_, height_);
    Screen::SetSize(width_, height_);
}

void SdlSession::Attach(FrameLoop& loop) {
    Detach();
    loop_ = &loop;
    impl_->previousDraw = loop.draw;
    loop.draw = [this] {
        Render();
        if (impl_->previousDraw) impl_->previousDraw();
    };
    UpdateSize();
    // A window has room for the ad network's video overlay; headless runs finish videos at once.
    AdNetwork::SetVideoPlayback(true);
    // A program driving the game resizes and minimises the window as its user would: through
    // the window system, whose events then arrive like any others.
    WindowRequests::Install({
        .resize = [this](int w, int h) { SDL_SetWindowSize(impl_->window.Handle(), std::max(w, 1), std::max(h, 1)); },
        .minimise =
            [this](double seconds) {
                PostWindowEvent(WindowEvent::Minimised);
                impl_->restoreAt = std::chrono::steady_clock::now() +
                                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
            },
    });
}

void SdlSession::Detach() {
    if (!loop_) return;
    WindowRequests::Install({});
    AdNetwork::SetVideoPlayback(false);
    loop_->draw = impl_->previousDraw;
    impl_->previousDraw = nullptr;
    loop_ = nullptr;
}

void SdlSession::Render() {
    Impl& m = *impl_;
    Scene* scene = loop_ ? &loop_->scene() : Scene::Current();
    gl::FrameSignature sig;
    sig.Add(width_);
    sig.Add(height_);
    sig.Add(scene);
    if (scene) {
        m.ui->Prepare(*scene, width_, height_, sig);
        m.scene->Sign(*scene, sig);
    }
    m.text->EndFrame();
    if (++m.frames % 300 == 0) m.device->Sweep();
    // The same picture as the one on screen: leave it there.
    const bool same = m.drawnOnce && sig.Value() == m.lastSignature && !m.redrawEveryFrame && !m.forceDraw;
    drawn_ = !same;
    if (same) return;
    m.device->ResetCounters();
    Damage damage(width_, height_);
    bool fresh = false;
    // The first picture goes straight to the window: the first copy out of our own framebuffer
    // makes the driver build its blit program, which a start should not wait for.
    const bool kept = (m.drawnOnce || m.kept->InWindow()) && m.kept->Ensure(width_, height_, fresh);
    if (!kept || fresh || !m.keptValid || m.redrawEveryFrame || m.forceDraw) damage.Full();
    m.forceDraw = false;
    if (scene) {
        m.scene->Prepare(*scene, width_, height_, !m.ui->Covered(), damage);
        m.ui->Damage(damage);
    } else {
        damage.Full();
    }
    m.lastSignature = sig.Value();
    const std::vector<PixelBox> boxes = damage.Regions();
    if (boxes.empty()) {
        // A change nothing on screen shows: the kept frame is still the picture.
        drawn_ = false;
        return;
    }
    if (kept) glBindFramebuffer(GL_FRAMEBUFFER, m.kept->Framebuffer());
    long long pixels = 0;
    for (const PixelBox& box : boxes) {
        pixels += box.Area();
        DrawBox(scene != nullptr, box);
    }
    if (kept && m.checkKept && !m.kept->InWindow() && !damage.IsFull() && ++m.checks % 8 == 0) CheckKeptFrame();
    if (kept) m.kept->CopyToWindow();
    m.keptValid = kept;
    m.drawnOnce = true;
    m.backBufferValid = true;
    stats_.drawCalls = m.device->DrawCalls();
    stats_.redrawnPixels = pixels;
    stats_.redrawnBoxes = int(boxes.size());
    ++stats_.renderedFrames;
    stats_.textTextures = int(m.text->Size());
}

void SdlSession::DrawBox(bool scene, const PixelBox& box) {
    Impl& m = *impl_;
    if (scene) {
        m.scene->Draw(box);
        m.ui->Submit(width_, height_, box);
    } else {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void SdlSession::CheckKeptFrame() {
    // The frame just drawn where it changed, against the same frame, as gathered, drawn whole
    // elsewhere.
    Impl& m = *impl_;
    auto read = [&](unsigned framebuffer) { return ReadFrame(framebuffer, width_, height_); };
    const sdl::FrameImage kept = read(m.kept->Framebuffer());
    bool fresh = false;
    if (!m.scratch) m.scratch = std::make_unique<gl::FrameTarget>();
    if (!m.scratch->Ensure(width_, height_, fresh)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m.scratch->Framebuffer());
    DrawBox(true, PixelBox{0, 0, width_, height_});
    const sdl::FrameImage drawn = read(m.scratch->Framebuffer());
    glBindFramebuffer(GL_FRAMEBUFFER, m.kept->Framebuffer());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.pixels.size() && i < kept.pixels.size(); ++i) differing += drawn.pixels[i] != kept.pixels[i];
    if (differing == 0) return;
    ++g_keptMismatches;
    Log::Error("render: the kept frame differs from the frame drawn whole in " + std::to_string(differing) + " pixels");
}

void SdlSession::SetRedrawEveryFrame(bool always) { impl_->redrawEveryFrame = always; }
void SdlSession::SetKeptFrame(KeptFrame where) {
    Impl& m = *impl_;
    m.kept = std::make_unique<gl::FrameTarget>();
    m.keptValid = false;
    if (where == KeptFrame::Off || m.window.Samples() > 0) m.kept->Disable();
    else if (where == KeptFrame::Window && m.window.KeepsBackBuffer()) m.kept->UseWindow();
    m.forceDraw = true;
}

void SdlSession::SetDetailLevels(bool on) { impl_->scene->SetDetailLevels(on); }

void SdlSession::DrawNow() {
    impl_->forceDraw = true;
    Render();
}

void SdlSession::Redraw() { DrawNow(); }

bool SdlSession::Pump() {
    Impl& m = *impl_;
    if (m.restoreAt && std::chrono::steady_clock::now() >= *m.restoreAt) {
        m.restoreAt.reset();
        PostWindowEvent(WindowEvent::Restored);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.events->Handle(e);
    if (m.events->TakeResized()) UpdateSize();
    return !m.events->QuitAsked();
}

bool SdlSession::Frame(FrameLoop& loop, double dt) {
    const bool open = Pump();
    if (loop_ != &loop) Attach(loop);
    static const auto start = std::chrono::steady_clock::now();
    loop.RunFrame(dt, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return open;
}

void SdlSession::Present() {
    // Nothing new drawn: the picture on screen is still the right one.
    if (!impl_->backBufferValid) return;
    impl_->backBufferValid = false;
    impl_->window.Swap();
    if (!presented_) {
        presented_ = true;
        stats_.firstFrameSeconds = SecondsSinceProcessStart();
    }
}

void SdlSession::Finish() { glFinish(); }

sdl::FrameImage SdlSession::Capture() {
    Impl& m = *impl_;
    bool fresh = false;
    if (m.keptValid && m.kept->Ensure(width_, height_, fresh) && !fresh) {
        // The kept frame is the picture on screen, drawn or not since the last swap.
        return ReadFrame(m.kept->Framebuffer(), width_, height_);
    }
    // A skipped frame left the back buffer as the last swap did (undefined): draw it again.
    if (!m.backBufferValid) DrawNow();
    return sdl::CaptureFrame(width_, height_);
}

sdl::Window& SdlSession::Window() const { return impl_->window; }

bool SdlSession::Paused() const { return paused_; }
bool SdlSession::AudioLive() const { return impl_->audio.IsOpen(); }
const std::string& SdlSession::VideoDriver() const { return impl_->window.VideoDriver(); }
int SdlSession::Samples() const { return impl_->window.Samples(); }

void SdlSession::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    impl_->audio.SetPaused(paused);
    if (loop_) loop_->scene().BroadcastPause(paused);
}

struct SdlSession::RunState {
    using Clock = std::chrono::steady_clock;
    FrameLoop* loop = nullptr;
    const RunOptions* options = nullptr;
    bool screenshot = false;
    long long shotFrames = 0;
    bool limitRate = false;
    Clock::time_point start, last;
    long long frame = 0;
    bool started = false;
    int exitCode = 0;
    int waitMs = 0;                          // after the step: wait this long on the event queue
    std::optional<Clock::time_point> paceUntil;  // after the step: sleep until then
};

bool SdlSession::Step(RunState& run) {
    using Clock = RunState::Clock;
    const RunOptions& options = *run.options;
    FrameLoop& loop = *run.loop;
    run.waitMs = 0;
    run.paceUntil.reset();
    ++run.frame;
    if (!Pump() || Application::QuitRequested()) return false;
    const auto now = Clock::now();
    const double real = std::chrono::duration<double>(now - run.start).count();
    if (!run.screenshot && options.seconds > 0 && real >= options.seconds) return false;
    if (!run.screenshot) SetPaused(impl_->events->Paused());
    if (paused_) {
        // Minimised or in the background: sleep on the event queue, draw only when uncovered.
        if (impl_->events->TakeExposed()) {
            DrawNow();
            Present();
        }
        run.waitMs = 250;
        run.last = Clock::now();  // the page's loop never waits: its next frame starts the clock again
        --run.frame;
        return true;
    }
    // A long stall (a debugger, a slow disk) must not turn into one giant step.
    const double dt = run.screenshot ? 1.0 / 60.0 : std::min(0.1, std::chrono::duration<double>(now - run.last).count());
    run.last = now;
    // An uncovered or resized window is drawn again even when nothing in it changed.
    if (impl_->events->TakeExposed()) impl_->forceDraw = true;
    loop.RunFrame(dt, real);
    if (run.screenshot && run.frame >= run.shotFrames) {
        // Read the frame back before the swap (the back buffer is undefined after it), show
        // it, and only then spend the time on PNG encoding.
        const sdl::FrameImage image = Capture();
        Present();
        std::string error;
        if (!sdl::WritePng(image, options.screenshotPath, error)) {
            Log::Error(error);
            run.exitCode = 2;
        }
        return false;
    }
    const bool drewFrame = drawn_;
    Present();
    if (!run.started) {
        // What the first frame did not need comes after it.
        run.started = true;
        if (options.firstFrame) return false;
        if (impl_->audioWanted && !impl_->audio.IsOpen()) impl_->audio.Open();
    }
    if (!drewFrame && !run.screenshot) {
        // Nothing changed on screen, so no swap paces the loop: sleep on the event queue
        // until input arrives or the next frame's time (delayed calls, routines) comes.
        const auto next = now + std::chrono::microseconds(16667);
        run.waitMs = int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count()));
    } else if (run.limitRate) {
        // No vsync (Xvfb, some drivers): hold the pace near 60 frames per second.
        run.paceUntil = now + std::chrono::microseconds(16667);
    }
    return true;
}

int SdlSession::Run(FrameLoop& loop, const RunOptions& options) {
    Attach(loop);
    // One run of the loop at a time; the page's main loop finds it here.
    static RunState run;
    run = RunState{};
    run.loop = &loop;
    run.options = &options;
    run.screenshot = !options.screenshotPath.empty();
    // A screenshot runs the game clock at a steady 60 frames per second, however slow the
    // renderer, so the same --at gives the same picture.
    run.shotFrames = run.screenshot ? std::max(1LL, std::llround(options.screenshotAt * 60.0)) : 0;
    run.limitRate = !impl_->window.VsyncActive() && !run.screenshot;
    run.start = run.last = RunState::Clock::now();
#ifdef __EMSCRIPTEN__
    // The browser calls each frame when it paints and never waits inside one. Run does not
    // return: the caller's stack is let go as it stands (nothing on it is destroyed), so the
    // scene and the loop live on for the frames to come. The end of the run is the end of the
    // page, where the save was already written frame by frame.
    static SdlSession* session = this;
    session = this;
    pageLoop = &loop;
    // A hidden page runs no frames, so its pause cannot wait for the next one: it is taken in
    // the browser's own event, as a minimised window's is, and its save written there.
    emscripten_set_visibilitychange_callback(nullptr, false, [](int, const EmscriptenVisibilityChangeEvent* e, void*) -> EM_BOOL {
        session->PostWindowEvent(e->hidden ? WindowEvent::Minimised : WindowEvent::Restored);
        session->Pump();
        session->SetPaused(session->impl_->events->Paused());
        return false;
    });
    emscripten_set_main_loop([] {
        if (session->Step(run)) return;
        emscripten_cancel_main_loop();
        pageLoop = nullptr;
        run.loop->scene().BroadcastQuit();
        session->Detach();
    }, 0, true);
    return 0;
#else
    while (Step(run)) {
        if (run.waitMs > 0) {
            SDL_WaitEventTimeout(nullptr, run.waitMs);
            // Time spent paused is no step of the game's clock.
            if (paused_) run.last = RunState::Clock::now();
        } else if (run.paceUntil && RunState::Clock::now() < *run.paceUntil) std::this_thread::sleep_until(*run.paceUntil);
    }
    loop.scene().BroadcastQuit();
    Detach();
    return run.exitCode;
#endif
}

namespace {
class SdlBackend final : public Backend {
public:
    int Run(FrameLoop& loop, const RunOptions& options) override {
        SessionDesc desc;
        desc.width = options.width;
        desc.height = options.height;
        const bool screenshot = !options.screenshotPath.empty();
        const bool oneFrame = screenshot || options.firstFrame;
        desc.allowInvisible = oneFrame || options.allowInvisible;
        desc.vsync = !oneFrame;
        desc.audio = !oneFrame;  // nobody hears a screenshot
        desc.fastStart = true;
        desc.alongside = options.build;
        std::string error;
        auto session = SdlSession::Open(desc, error);
        if (!session) {
            Log::Error(error);
            return 2;
        }
        return session->Run(loop, options);
    }
};
} // namespace

std::unique_ptr<Backend> CreateSdlBackend() { return std::make_unique<SdlBackend>(); }

} // namespace engine
