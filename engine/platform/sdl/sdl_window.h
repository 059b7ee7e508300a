// engine/platform/sdl/sdl_window.h — the game's window and its OpenGL 3.3 core context.
// Opening checks what the platform really gives: a visible display (unless an invisible one is
// allowed), a context of at least 3.3, multisampling when offered, vsync when offered.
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
    int samples = 4;               // multisampling; 0: off
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a message for the player (and exit code 2) when the window cannot be had.
    bool Open(const WindowDesc& desc, std::string& error);

    SDL_Window* Handle() const { return window_; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Presents the frame. On the offscreen driver it also bounds the frames in flight to one.
    void Swap();
    bool VsyncActive() const { return vsync_; }
    bool Offscreen() const { return offscreen_; }
    int Samples() const { return samples_; }
    const std::string& VideoDriver() const { return driver_; }
    const std::string& GlVersion() const { return glVersion_; }

private:
    bool CreateContext(const WindowDesc& desc, int samples, std::string& error);
    std::string FoundGlVersion();
    void DropFence(bool wait);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* fence_ = nullptr;  // offscreen: the GL sync of the frame still in flight
    bool videoInit_ = false;
    bool vsync_ = false;
    bool offscreen_ = false;
    int samples_ = 0;
    std::string driver_;
    std::string glVersion_;
};

// True when the environment names a display SDL could open (X11 or Wayland).
bool HasDisplay();

} // namespace engine::sdl
