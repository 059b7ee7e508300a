/*
 * Shrinks an image by half in each direction, averaging two channels at a time inside one 32-bit
 * word.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <cassert>

namespace engine {

std::vector<uint32_t> HalveRgba8(const std::vector<uint32_t>& pixels, int& width, int& height) {
    assert(width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height));
    const int w = width, h = height;
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<uint32_t> out(size_t(nw) * size_t(nh));
    constexpr uint32_t kLanes = 0x00FF00FFu;  // two channels a word, each with room for a sum of four
    for (int y = 0; y < nh; ++y) {
        // The clamp matters only for a side of 1, where the same row is read twice; a height of 5
        // reads rows 0 to 3.
        const uint32_t* row0 = &pixels[size_t(std::min(2 * y, h - 1)) * size_t(w)];
        const uint32_t* row1 = &pixels[size_t(std::min(2 * y + 1, h - 1)) * size_t(w)];
        uint32_t* dst = &out[size_t(y) * size_t(nw)];
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const uint32_t a = row0[x0], b = row0[x1], c = row1[x0], d = row1[x1];
            const uint32_t even = (a & kLanes) + (b & kLanes) + (c & kLanes) + (d & kLanes);
            const uint32_t odd = ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + ((c >> 8) & kLanes) + ((d >> 8) & kLanes);
            // Adding 2 rounds the mean: 1 + 2 + 2 + 2 gives (7 + 2) >> 2 = 2. The mask removes
            // bits shifted down from the upper lane.
            dst[x] = (((even + 0x00020002u) >> 2) & kLanes) | ((((odd + 0x00020002u) >> 2) & kLanes) << 8);
        }
    }
    width = nw;
    height = nh;
    return out;
}

} // namespace engine
