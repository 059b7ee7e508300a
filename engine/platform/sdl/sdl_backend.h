// engine/platform/sdl/sdl_backend.h — the windowed backend: an SDL2 window with an OpenGL 3.3
// core renderer for the scene and its UI, SDL2_ttf text, the audio device and SDL input.
// The application runs it through the Backend interface; look tests, tools and benchmarks
// drive an SdlSession frame by frame. This header includes no SDL or GL header.
//
//   auto session = SdlSession::Open({.width = 720, .height = 1280, .allowInvisible = true}, error);
//   session->Attach(loop);
//   session->Frame(loop, 1.0 / 60);            // events, one frame, drawn
//   sdl::FrameImage shot = session->Capture();      // before Present
//   session->Present();
#pragma once
#include "engine/platform/backend.h"
#include "engine/platform/sdl/frame_capture.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace sdl {
class Window;
}
struct PixelBox;

// The windowed backend. Run opens the window (options.width x options.height), runs the loop
// on the real clock until a quit, the time limit or a screenshot, and returns the exit code:
// 2 with a message on stderr when there is no display, no OpenGL 3.3 or no font.
std::unique_ptr<Backend> CreateSdlBackend();

struct SessionDesc {
    int width = 540;
    int height = 960;
    bool allowInvisible = false;   // accept SDL's offscreen driver (no window anyone can see)
    bool vsync = true;
    bool audio = true;
    // Multisampling when offered: 0, 2 or 4 samples, or -1 for the default (4 on a GPU, none on
    // software GL). $DAYCARE_MSAA=0|2|4 overrides either.
    int samples = -1;
    std::string fontDir;           // empty: $DAYCARE_FONT_DIR, else the system DejaVu folder
    // The game's start: present a frame cleared to startColor (the preloader's backdrop) as soon
    // as the context exists, before fonts and shaders, and open the audio device only after the
    // first real frame is presented (Run does that).
    bool fastStart = false;
    glm::vec3 startColor{0.965f, 0.922f, 0.867f};
    // Work for a second thread while the window, its context and the start colour's frame are
    // made (the driver's loading): it must touch neither SDL nor GL. Open waits for it before
    // anything else and rethrows what it threw.
    std::function<void()> alongside;
};

struct FrameStats {
    int drawCalls = 0;             // GL draw calls of the last drawn frame
    int textTextures = 0;          // labels held by the text cache
    long long renderedFrames = 0;  // frames drawn since the session opened
    long long redrawnPixels = 0;   // pixels the last drawn frame drew again (the rest was kept)
    int redrawnBoxes = 0;          // in how many boxes
    double firstFrameSeconds = 0;  // process start to the first presented frame
};

class SdlSession {
public:
    // Null with a message (for stderr, exit code 2) when the window cannot be had.
    static std::unique_ptr<SdlSession> Open(const SessionDesc& desc, std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Puts the renderer in loop.draw (any draw already there runs after it) and sets the
    // screen size. Detach (or the session's end) puts the old draw back.
    void Attach(FrameLoop& loop);
    void Detach();

    // Reads waiting events into Input and the window state. False once the window is closed.
    bool Pump();
    // Pump, then one frame of dt seconds; the frame is drawn but not yet presented.
    bool Frame(FrameLoop& loop, double dt);
    void Present();
    // Waits until the GPU has finished the frame (benchmarks time whole frames with it).
    void Finish();
    // Draws the scene and UI as they are, without running the loop (a window uncovered while paused).
    void Redraw();
    // A frame whose picture would equal the one last drawn is not drawn (nor presented): an
    // idle game costs no GPU (or software rasteriser) time. Benchmarks that time drawing turn
    // this on: every frame is then drawn, and drawn whole.
    void SetRedrawEveryFrame(bool always);
    // The kept frame (on unless the screen is multisampled): a frame is drawn again only inside
    // the boxes where it changed. Window: the window's back buffer keeps it, where a swap is
    // known to leave its pixels (the offscreen driver; the default there); elsewhere, and for
    // Framebuffer, a framebuffer of our own does, copied to the window after each frame. Off:
    // every drawn frame is drawn whole, straight into the window.
    enum class KeptFrame { Off, Framebuffer, Window };
    void SetKeptFrame(KeptFrame where);
    // Coarser copies of small round meshes (on by default).
    void SetDetailLevels(bool on);
    // Whether the last frame was drawn (false: it would have looked the same).
    bool LastFrameDrawn() const { return drawn_; }
    // The picture on screen: the kept frame, or else a frame drawn now.
    sdl::FrameImage Capture();
    // With $DAYCARE_CHECK_KEPT_FRAME=1 (the look tests), every 8th frame drawn only where it
    // changed is also drawn whole into a framebuffer of its own; a kept frame that is not the
    // same, pixel for pixel, is logged and counted here (for the whole process).
    static long long KeptFrameMismatches();

    // Runs the loop as the backend does; see CreateSdlBackend.
    int Run(FrameLoop& loop, const RunOptions& options);

    // Posts a left mouse button event at a screen position (pixels, origin bottom left), as a
    // player's click would arrive. Used by look tests and tools.
    void PostMouseButton(glm::vec2 screen, bool down);
    enum class WindowEvent { Minimised, Restored, FocusLost, FocusGained, Close };
    // Posts what the window system would send (tests of pause, resume and quit).
    void PostWindowEvent(WindowEvent event);
    void PostBackKey();
    // Posts a touch-screen finger event; `finger` is the device's own finger number.
    enum class FingerPhase { Down, Move, Up };
    void PostFinger(long long finger, FingerPhase phase, glm::vec2 screen);

    bool Paused() const;
    bool AudioLive() const;
    const std::string& VideoDriver() const;
    int Samples() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    const FrameStats& Stats() const { return stats_; }

private:
    struct Impl;
    struct RunState;
    // One pass of Run's loop; false when the run is over. Sets how long the caller may then
    // wait for events (milliseconds) or until when it holds the pace.
    bool Step(RunState& run);
    SdlSession();
    void Render();
    void DrawNow();  // draws even when nothing changed
    // One box of the frame Render gathered (the scene and the UI, or black without a scene).
    void DrawBox(bool scene, const PixelBox& box);
    void CheckKeptFrame();
    void UpdateSize();
    void SetPaused(bool paused);
    sdl::Window& Window() const;  // for the posted events (sdl_test_events.cpp)

    std::unique_ptr<Impl> impl_;
    FrameLoop* loop_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool paused_ = false;
    bool presented_ = false;
    bool drawn_ = false;  // the last Render drew (the picture had changed)
    FrameStats stats_;
};

// Seconds since this process started (for start-up timing).
double SecondsSinceProcessStart();

} // namespace engine
