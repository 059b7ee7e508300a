// Events a test or a tool posts to the SDL queue as the window system would send them; the
// session reads them back like any other (SdlSession's Post* functions).
#include "engine/platform/sdl/sdl_backend.h"

#include "engine/platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace engine {

// The reverse of EventTranslator::ToScreen, rounded down to a whole window pixel. With a 540x960
// window and a 1080x1920 screen, (201, 1519) is posted as pixel (100, 200), which Handle turns
// back into (201, 1519).
void SdlSession::PostMouseButton(glm::vec2 screen, bool down) {
    int ww = 1, wh = 1;
    Window().WindowSize(ww, wh);
    const float sx = width_ > 0 ? float(ww) / float(width_) : 1.0f;
    const float sy = height_ > 0 ? float(wh) / float(height_) : 1.0f;
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(Window().Handle());
    // Must differ from SDL_TOUCH_MOUSEID, or Handle would skip the click.
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(std::floor(screen.x * sx));
    e.button.y = int(std::floor((float(height_) - screen.y) * sy));
    SDL_PushEvent(&e);
}

void SdlSession::PostWindowEvent(WindowEvent event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(Window().Handle());
    switch (event) {
    case WindowEvent::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowEvent::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case WindowEvent::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowEvent::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowEvent::Close: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
    }
    SDL_PushEvent(&e);
}

// A key-down alone is enough, since Handle ignores key releases. It matches on sym, and the zeroed
// repeat field makes this count as a fresh press.
void SdlSession::PostBackKey() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(Window().Handle());
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
}

// SDL gives finger positions as fractions from the top left, so y is flipped: on a 540x960 screen
// (135, 240) becomes (0.25, 0.75). Use the same finger number from Down to Up, as a Move or Up
// with an unknown number is dropped.
void SdlSession::PostFinger(long long finger, FingerPhase phase, glm::vec2 screen) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = width_ > 0 ? screen.x / float(width_) : 0.0f;
    e.tfinger.y = height_ > 0 ? 1.0f - screen.y / float(height_) : 0.0f;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(Window().Handle());
    SDL_PushEvent(&e);
}

} // namespace engine
