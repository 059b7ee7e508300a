/*
 * Copies the current framebuffer into memory with the top row first and saves such a copy as a
 * PNG. CaptureFrame needs the GL context current and the frame not yet presented; WritePng needs
 * no GL at all.
 */
#include "engine/platform/sdl/frame_capture.h"

#include "engine/platform/sdl/gl_api.h"
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine::sdl {

FrameImage CaptureFrame(int width, int height) {
    FrameImage image;
    image.width = width;
    image.height = height;
    std::vector<uint32_t> bottomUp(size_t(width) * size_t(height));
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // GL returns the bottom row first: with height 4, output row 0 comes from row 3.
        const uint32_t* src = bottomUp.data() + size_t(height - 1 - row) * size_t(width);
        uint32_t* dst = image.pixels.data() + size_t(row) * size_t(width);
        // The frame is opaque on screen whatever alpha the blending left behind.
        for (int x = 0; x < width; ++x) dst[x] = src[x] | 0xFF000000u;
    }
    return image;
}

bool WritePng(const FrameImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "screenshot: nothing was drawn";
        return false;
    }
    // Cleared so that an older failure is not reported as the reason for this one.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        error = "screenshot: cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

} // namespace engine::sdl
