// engine/platform/sdl/gl_frame_target.h — the last frame, kept: a colour and depth framebuffer
// the size of the window that the renderers draw into, copied to the window after each frame.
// What did not change since the frame before is still there, so a frame need only be drawn
// again inside its damaged boxes (engine/render/damage.h). The window's own back buffer cannot
// serve: after a swap its contents are undefined.
// Where the window's own back buffer is known to keep its pixels across a swap, that buffer is
// the kept frame (UseWindow): nothing to copy.
// Rules: Ensure() before drawing; a size change or a failure leaves the target invalid (the
// next frame must be drawn whole). A driver that cannot make the framebuffer turns it off for
// good and everything is drawn straight to the window, as without it.
#pragma once

namespace engine::gl {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes (or remakes, for a new size) the framebuffer. False when it cannot be had. `fresh`
    // is set when its contents are undefined and the frame must be drawn whole.
    bool Ensure(int width, int height, bool& fresh);
    void Disable() { disabled_ = true; }
    // The window's back buffer serves: it keeps its pixels across a swap.
    void UseWindow();
    bool InWindow() const { return inWindow_; }
    // The framebuffer to draw the frame into (0: the window's).
    unsigned Framebuffer() const { return framebuffer_; }
    // Copies the whole frame to the window's framebuffer (bound afterwards); nothing to do when
    // the frame is kept in the window.
    void CopyToWindow();

private:
    void Release();
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool disabled_ = false;
    bool inWindow_ = false;
};

} // namespace engine::gl
