/*
 * Takes SDL events one at a time. Pointer, touch and back-key events go straight to Input, with
 * positions first turned into drawable pixels. Window, application and quit events only set flags,
 * which the owner reads afterwards through the header's accessors. Mouse and fingers share one
 * range of touch ids, so a held button changes the id a new finger gets.
 */
#include "engine/platform/sdl/sdl_input.h"

#include "engine/core/input.h"
#include "engine/platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::sdl {

// Scales by drawable size over window size, which differ on high-density displays. With a 540x960
// window and a 1080x1920 drawable, a click on window pixel (100, 200) comes in as (100.5, 200.5)
// and becomes (201, 1519).
void EventTranslator::ToScreen(float wx, float wy, float& x, float& y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    window_.WindowSize(ww, wh);
    window_.DrawableSize(dw, dh);
    const float sx = ww > 0 ? float(dw) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
    x = wx * sx;
    y = float(dh) - wy * sy;  // SDL counts rows from the top; the screen from the bottom
}

// A finger already down keeps its id; an unknown one gets an id only when begin is set, else -1.
// With ids 0 and 2 taken, the next finger gets 1.
int EventTranslator::FingerId(int64_t sdlFinger, bool begin) {
    for (auto& [finger, id] : fingers_)
        if (finger == sdlFinger) return id;
    if (!begin) return -1;
    // The smallest free id, skipping 0 while the mouse holds it.
    int id = mouseDown_ ? 1 : 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace_back(sdlFinger, id);
    return id;
}

void EventTranslator::ReleaseFinger(int64_t sdlFinger) {
    std::erase_if(fingers_, [&](const auto& f) { return f.first == sdlFinger; });
}

void EventTranslator::Handle(const SDL_Event& e) {
    float x = 0, y = 0;
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also send made-up mouse events; the finger events carry those touches.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // The half moves the point to the pixel's centre, so the top row stays inside the screen
        // instead of landing on y equal to the drawable height.
        ToScreen(float(e.button.x) + 0.5f, float(e.button.y) + 0.5f, x, y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            Input::InjectPointerDown({x, y});
        } else {
            mouseDown_ = false;
            Input::InjectPointerUp({x, y});
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        ToScreen(float(e.motion.x) + 0.5f, float(e.motion.y) + 0.5f, x, y);
        Input::InjectPointerMove({x, y});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int dw = 1, dh = 1;
        window_.DrawableSize(dw, dh);
        x = e.tfinger.x * float(dw);
        y = (1.0f - e.tfinger.y) * float(dh);
        const bool begin = e.type == SDL_FINGERDOWN;
        const int id = FingerId(e.tfinger.fingerId, begin);
        // A move or lift whose press was not seen has no id and is dropped.
        if (id < 0) break;
        const TouchPhase phase = begin ? TouchPhase::Began : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        Input::InjectTouch(id, phase, {x, y});
        // Freed only after the touch is injected, as the lift itself still needs the id.
        if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.fingerId);
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::InjectBackKey();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        exposed_ = true;
        break;
    // Each cause of a pause has its own flag, so regaining focus does not end the pause of a
    // window that is still minimised.
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; exposed_ = true; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_SHOWN: hidden_ = false; exposed_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_EXPOSED: exposed_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; exposed_ = true; break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
        }
        break;
    default:
        break;
    }
}

} // namespace engine::sdl
