// engine/platform/sdl/sdl_input.h — turns SDL events into the runtime's input and the
// application's state: the mouse is touch 0 and the primary pointer, fingers become touches
// with small ids, Escape and the phone's back key are the back key, minimising or losing focus
// pauses, closing quits. Screen positions are drawable pixels, origin bottom left.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

union SDL_Event;

namespace engine::sdl {

class Window;

class EventTranslator {
public:
    explicit EventTranslator(Window& window) : window_(window) {}

    void Handle(const SDL_Event& event);

    bool QuitAsked() const { return quit_; }
    // Minimised, hidden, sent to the background or not focused.
    // A page pauses only when hidden (another tab, a locked phone): a tab in view but not
    // focused, as beside another window, is still watched.
#ifdef __EMSCRIPTEN__
    bool Paused() const { return minimised_ || hidden_ || background_; }
#else
    bool Paused() const { return minimised_ || hidden_ || background_ || !focused_; }
#endif
    // The window must be drawn again (shown, uncovered, resized) even while paused.
    bool TakeExposed() { return std::exchange(exposed_, false); }
    bool TakeResized() { return std::exchange(resized_, false); }

private:
    int FingerId(int64_t sdlFinger, bool begin);
    void ReleaseFinger(int64_t sdlFinger);
    void ToScreen(float windowX, float windowY, float& x, float& y) const;

    Window& window_;
    std::vector<std::pair<int64_t, int>> fingers_;  // SDL finger -> our id
    bool mouseDown_ = false;
    bool quit_ = false;
    bool minimised_ = false;
    bool hidden_ = false;
    bool background_ = false;
    bool focused_ = true;
    bool exposed_ = false;
    bool resized_ = false;
};

} // namespace engine::sdl
