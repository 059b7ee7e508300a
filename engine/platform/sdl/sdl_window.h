// engine/platform/sdl/sdl_window.h — the game's window and its OpenGL 3.3 core context.
// Opening checks what the platform really gives: a visible display (unless an invisible one is
// allowed), a context of at least 3.3, multisampling when offered, vsync when offered.
// On a software renderer (llvmpipe, softpipe, swrast) multisampling is off unless asked for, and
// llvmpipe's rasteriser threads are capped (LP_NUM_THREADS, unless already set).
// Owns SDL's video subsystem for its lifetime.
#pragma once
#include <string>

struct SDL_Window;

namespace engine::sdl {

struct WindowDesc {
    int width = 540;
    int height = 960;
    std::string title = "Daycare";
    bool allowInvisible = false;   // run on SDL's offscreen driver (screenshots, look tests, benchmarks)
    bool vsync = true;
    // Multisampling: 0 off, 2 or 4 samples; kAutoSamples: 4 on a GPU, off on software GL,
    // where each sample costs the CPU a whole pass.
    static constexpr int kAutoSamples = -1;
    int samples = kAutoSamples;
};

// Whether a GL_RENDERER string names one of Mesa's software rasterisers.
bool IsSoftwareRenderer(const std::string& renderer);
// The rasteriser threads llvmpipe gets when nobody says: a portrait frame gains little beyond
// four, and the rest of the machine stays free for the game (and everything else running).
int SoftwareRenderThreads(unsigned cores);

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Sets what the GL driver reads from the environment when it loads (llvmpipe's thread
    // count). Open does it too; call it first when other threads run during Open, since setting
    // the environment races with their reading it.
    static void PrepareDriverEnvironment();
    // False with a message for the player (and exit code 2) when the window cannot be had.
    bool Open(const WindowDesc& desc, std::string& error);

    SDL_Window* Handle() const { return window_; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Presents the frame and waits for the one before it to complete, so the driver never
    // queues more than one frame (and a capture or a timing is of a finished frame).
    void Swap();
    bool VsyncActive() const { return vsync_; }
    bool Offscreen() const { return offscreen_; }
    // Whether the back buffer still holds the last frame after a swap. On SDL's offscreen
    // driver the window is one EGL pixel buffer, which a swap leaves as it is (EGL: swapping a
    // pbuffer has no effect); elsewhere the contents after a swap are undefined.
    bool KeepsBackBuffer() const { return driver_ == "offscreen"; }
    int Samples() const { return samples_; }
    const std::string& VideoDriver() const { return driver_; }
    const std::string& GlVersion() const { return glVersion_; }
    const std::string& GlRenderer() const { return glRenderer_; }
    bool SoftwareGl() const { return IsSoftwareRenderer(glRenderer_); }

private:
    bool CreateContext(const WindowDesc& desc, int samples, std::string& error);
    std::string FoundGlVersion();
    void DropFence(bool wait);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* fence_ = nullptr;  // the GL sync of the frame still in flight
    bool videoInit_ = false;
    bool vsync_ = false;
    bool offscreen_ = false;
    int samples_ = 0;
    std::string driver_;
    std::string glVersion_;
    std::string glRenderer_;
};

// True when the environment names a display SDL could open (X11 or Wayland).
bool HasDisplay();

} // namespace engine::sdl
