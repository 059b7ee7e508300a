// engine/platform/sdl/frame_capture.h — a copy of the drawn frame in CPU memory, and writing it
// as PNG (stb_image_write). Pixels are RGBA8 packed like TextureData (0xAABBGGRR).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // row 0 at the top, like a PNG

    // The pixel at screen coordinates (origin bottom left, y up); 0 outside the frame.
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[size_t(height - 1 - y) * size_t(width) + size_t(x)];
    }
};

// Reads the current framebuffer (the frame just drawn, before it is presented).
FrameImage CaptureFrame(int width, int height);
// False with a message when the file cannot be written.
bool WritePng(const FrameImage& image, const std::string& path, std::string& error);

} // namespace engine::sdl
