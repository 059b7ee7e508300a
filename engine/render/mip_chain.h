// engine/render/mip_chain.h — the smaller levels of a texture, made on the CPU: each level
// averages 2 x 2 pixels of the one above (an odd last row or column is left out), down to 1 x 1.
// The renderer uploads them itself instead of asking the driver to generate them: a software
// driver compiles a blit shader for that, which costs more than the averaging.
//
//   int w = data.width, h = data.height;
//   std::vector<uint32_t> level = data.pixels;
//   while (w > 1 || h > 1) level = HalveRgba8(level, w, h);   // w and h become the new size
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The next level of `pixels` (width x height RGBA8, as TextureData keeps them): max(1, width / 2)
// by max(1, height / 2), each channel the rounded mean of its 2 x 2 block. Updates width and height.
std::vector<uint32_t> HalveRgba8(const std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace engine
