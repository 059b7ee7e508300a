/*
 * Collects changed pixel boxes and reduces them to a short list of regions to redraw. Add() only
 * clips and stores, while Regions() does the merging on a copy, so it can be called repeatedly and
 * more boxes added afterwards. Once the full flag is set, both skip the boxes.
 */
#include "engine/render/damage.h"

#include <algorithm>
#include <limits>

namespace engine {

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
    PixelBox r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.Empty() ? PixelBox{} : r;
}

void Damage::Add(const PixelBox& box) {
    if (full_) return;
    const PixelBox b = Intersection(box, screen_);
    if (!b.Empty()) boxes_.push_back(b);
}

std::vector<PixelBox> Damage::Regions() const {
    if (full_) return {screen_};
    std::vector<PixelBox> out = boxes_;
    auto touching = [](const PixelBox& a, const PixelBox& b) {
        // The comparisons include equality, so boxes that merely share an edge or corner merge
        // too: x 0..10 touches x 10..20.
        return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
    };
    for (;;) {
        // Merge whatever touches until the boxes are apart.
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t i = 0; i < out.size() && !merged; ++i)
                for (size_t j = i + 1; j < out.size(); ++j)
                    if (touching(out[i], out[j])) {
                        out[i] = Union(out[i], out[j]);
                        out.erase(out.begin() + std::ptrdiff_t(j));
                        merged = true;
                        break;
                    }
        }
        if (out.size() <= size_t(kMaxRegions)) break;
        // Too many: join the pair whose union adds the least area no box asked for.
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                // Two 10 x 10 boxes side by side with a gap of 10 have a union of 300, so the
                // waste is 100.
                const long long waste = Union(out[i], out[j]).Area() - out[i].Area() - out[j].Area();
                if (waste < best) best = waste, bi = i, bj = j;
            }
        // The joined box may now reach others, so the outer loop merges again before it recounts.
        out[bi] = Union(out[bi], out[bj]);
        out.erase(out.begin() + std::ptrdiff_t(bj));
    }
    long long area = 0;
    for (const PixelBox& b : out) area += b.Area();
    // The boxes are disjoint here, so no pixel is counted twice.
    if (double(area) > kFullShare * double(screen_.Area())) return {screen_};
    return out;
}

} // namespace engine
