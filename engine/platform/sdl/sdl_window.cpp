#include "engine/platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include "engine/platform/sdl/gl_api.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace engine::sdl {

bool IsSoftwareRenderer(const std::string& renderer) {
    std::string r = renderer;
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("swrast") != std::string::npos;
}

int SoftwareRenderThreads(unsigned cores) { return int(std::clamp(cores / 2u, 1u, 4u)); }

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

Window::~Window() {
    if (context_) DropFence(/*wait=*/false);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PrepareDriverEnvironment() {
    // llvmpipe reads its thread count when the first context is made; a value already set wins.
    if (!std::getenv("LP_NUM_THREADS"))
        setenv("LP_NUM_THREADS", std::to_string(SoftwareRenderThreads(std::thread::hardware_concurrency())).c_str(), 0);
}

bool Window::Open(const WindowDesc& desc, std::string& error) {
    PrepareDriverEnvironment();
    // With no display named and no driver asked for, go straight to the offscreen driver
    // (rather than letting SDL probe every display server first) and decide below.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!HasDisplay() && !(asked && *asked)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("window: cannot start video: ") + SDL_GetError() +
                "; run with --headless to play without a window";
        return false;
    }
    videoInit_ = true;
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    offscreen_ = driver_ == "offscreen" || driver_ == "dummy";
    // With no display SDL quietly falls back to a driver nobody can see; a game in an
    // invisible window would look hung, so say so instead.
    if (offscreen_ && !desc.allowInvisible) {
        error = "window: no display found (DISPLAY and WAYLAND_DISPLAY are unset; SDL video driver \"" + driver_ +
                "\"); run with --headless to play without a window, or --screenshot FILE to render one frame";
        return false;
    }

    const bool autoSamples = desc.samples < 0;
    // Unasked, start without multisampling: software GL keeps it, a GPU gets it below.
    const int samples = autoSamples ? 0 : desc.samples;
    // Multisampling is a nicety: without it, try again before giving up.
    if (!CreateContext(desc, samples, error) && !(samples > 0 && CreateContext(desc, 0, error))) {
        if (!window_) return false;  // the message already says the window would not open
        const std::string detail = error;
        error = "window: OpenGL 3.3 core is needed, but this system offers " + FoundGlVersion() + " (" + detail + ")";
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glRenderer_ = renderer ? renderer : "";
    if (autoSamples && !SoftwareGl() && !CreateContext(desc, 4, error) && !CreateContext(desc, 0, error)) {
        error = "window: OpenGL 3.3 core is needed, but the context went away (" + error + ")";
        return false;
    }
    const int major = gl::ContextVersion() / 10, minor = gl::ContextVersion() % 10;
    glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
#ifdef DAYCARE_GLES
    constexpr int kNeeded = 30;
#else
    constexpr int kNeeded = 33;
#endif
    if (major * 10 + minor < kNeeded) {
        error = "window: OpenGL 3.3 core is needed, but this system offers OpenGL " + glVersion_;
        return false;
    }
    if (desc.vsync) {
        // Adaptive sync first (a late frame tears instead of stalling), then plain vsync.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    GLint got = 0;
    glGetIntegerv(GL_SAMPLES, &got);
    samples_ = got;
#ifndef DAYCARE_GLES
    if (samples_ > 0) glEnable(GL_MULTISAMPLE);  // always on in OpenGL ES
#endif
    return true;
}

bool Window::CreateContext(const WindowDesc& desc, int samples, std::string& error) {
    if (context_) { SDL_GL_DeleteContext(context_); context_ = nullptr; }
    if (window_) { SDL_DestroyWindow(window_); window_ = nullptr; }
    SDL_GL_ResetAttributes();
#ifdef DAYCARE_GLES
    // WebGL2 in the page.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
    if (!window_) {
        error = std::string("window: cannot open a ") + std::to_string(desc.width) + "x" + std::to_string(desc.height) +
                " window: " + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    error.clear();
    return true;
}

std::string Window::FoundGlVersion() {
    // Ask for whatever the driver gives by default, just to name it in the message.
    if (context_) { SDL_GL_DeleteContext(context_); context_ = nullptr; }
    if (window_) { SDL_DestroyWindow(window_); window_ = nullptr; }
    SDL_GL_ResetAttributes();
    SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string found = "no OpenGL context at all";
    if (probe) {
        if (SDL_GLContext c = SDL_GL_CreateContext(probe)) {
            const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            found = std::string("OpenGL ") + (v ? v : "?") + " (" + (r ? r : "?") + ")";
            SDL_GL_DeleteContext(c);
        }
        SDL_DestroyWindow(probe);
    }
    return found;
}

void Window::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }
void Window::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
void Window::Swap() {
#ifdef __EMSCRIPTEN__
    // The browser presents the canvas when the frame's callback returns, and paces it.
    SDL_GL_SwapWindow(window_);
    return;
#endif
    // A swap on SDL's offscreen driver (an EGL pbuffer) presents nothing, and it neither flushes
    // nor waits: Mesa then keeps queueing every frame's commands and the buffers they orphan,
    // about 1 MB a frame; an X server's swap may queue frames too. Hold one frame in flight, as a
    // real swap chain does: send this frame and wait for the one before it.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    DropFence(/*wait=*/true);
    fence_ = done;
    SDL_GL_SwapWindow(window_);
}

void Window::DropFence(bool wait) {
    if (!fence_) return;
    constexpr GLuint64 kSecond = 1000000000ull;
    if (wait) glClientWaitSync(GLsync(fence_), GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
    glDeleteSync(GLsync(fence_));
    fence_ = nullptr;
}

} // namespace engine::sdl
