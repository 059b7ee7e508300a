// engine/core/input.h — touches, the primary pointer and the back key for this frame.
// Backends and tests feed events with the Inject* calls; BeginFrame applies them, so a whole
// frame sees one consistent state. Screen pixels: origin bottom left, y up.
// A touch that begins and ends within one frame is seen as Began that frame and Ended the next;
// the pointer flags report both at once (pressed and released in the same frame).
#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};

class Input {
public:
    static int TouchCount() { return int(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_[size_t(index)]; }
    static const std::vector<Touch>& Touches() { return touches_; }

    // The primary pointer (mouse button 0, or the first finger).
    static glm::vec2 PointerPosition() { return pointer_; }
    static bool PointerHeld() { return held_; }
    static bool PointerPressed() { return pressed_; }    // went down this frame
    static bool PointerReleased() { return released_; }  // went up this frame
    static bool BackKeyPressed() { return back_; }

    // Event injection (backends, tests, the built-in player). Applied at the next BeginFrame.
    static void InjectPointerDown(glm::vec2 screenPos);
    static void InjectPointerMove(glm::vec2 screenPos);
    static void InjectPointerUp(glm::vec2 screenPos);
    static void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 screenPos);
    static void InjectBackKey();

    static void BeginFrame();
    static void Reset();

private:
    struct Event {
        enum class Kind { PointerDown, PointerMove, PointerUp, Touch, Back } kind;
        int fingerId;
        TouchPhase phase;
        glm::vec2 pos;
    };
    static inline std::vector<Event> queue_;
    static inline std::vector<Event> heldEnds_;  // ends of touches that began in the frame they ended
    static inline std::vector<Touch> touches_;
    static inline glm::vec2 pointer_{0.0f};
    static inline bool held_ = false;
    static inline bool pressed_ = false;
    static inline bool released_ = false;
    static inline bool back_ = false;
};

// Size of the drawing surface in pixels; the headless backend keeps the default window size.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int w, int h) { width_ = w; height_ = h; }

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
};

} // namespace engine
