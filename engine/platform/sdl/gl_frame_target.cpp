/*
 * Keeps the drawn frame in an off-screen framebuffer made of two renderbuffers and blits its
 * colour to the window. Ensure runs before drawing and reports through fresh that the old pixels
 * are gone; CopyToWindow runs after drawing and uses the size Ensure stored. In window mode no GL
 * objects exist, and the same size check alone decides freshness.
 */
#include "engine/platform/sdl/gl_frame_target.h"

#include "engine/core/log.h"

#include "engine/platform/sdl/gl_api.h"

namespace engine::gl {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

// Release also zeroes the stored size, so the next Ensure reports a fresh target even at an
// unchanged window size.
void FrameTarget::UseWindow() {
    Release();
    inWindow_ = true;
}

bool FrameTarget::Ensure(int width, int height, bool& fresh) {
    fresh = false;
    if (disabled_ || width <= 0 || height <= 0) return false;
    // Asking for 800x600 twice returns here with fresh false; 801x600 falls through and remakes
    // the target.
    if ((framebuffer_ || inWindow_) && width == width_ && height == height_) return true;
    Release();
    fresh = true;
    if (inWindow_) {
        width_ = width;
        height_ = height;
        return true;
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("render: no framebuffer for the kept frame (status " + std::to_string(status) +
                     "); every frame is drawn whole");
        Release();
        disabled_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void FrameTarget::CopyToWindow() {
    if (inWindow_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit is clipped by the scissor box, so one left enabled would copy just part of the frame.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine::gl
