// engine/render/damage.h — the parts of the screen that changed since the last drawn frame, as a
// few pixel boxes. A renderer that keeps its last frame redraws only inside them.
//
//   Damage d(width, height);
//   d.Add(oldBox); d.Add(newBox);        // where something was, and where it is now
//   for (const PixelBox& b : d.Regions()) { /* scissor to b, draw */ }
//
// Rules:
// - Boxes are in pixels, x right and y up from the bottom-left corner, half-open [x0, x1).
//   Anything added is clipped to the screen; an empty box adds nothing.
// - Regions() covers every box added (never less: a missed pixel would keep a stale picture),
//   in at most kMaxRegions disjoint boxes. Boxes that touch or overlap are merged, then the pair
//   that wastes the least area, until few enough remain. When they cover most of the screen
//   the answer is the whole screen, which is cheaper to draw in one go.
// - Full() marks the whole screen (a camera moved, the window changed, the first frame).
#pragma once
#include <vector>

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool operator==(const PixelBox&) const = default;
};

PixelBox Union(const PixelBox& a, const PixelBox& b);
PixelBox Intersection(const PixelBox& a, const PixelBox& b);

class Damage {
public:
    static constexpr int kMaxRegions = 6;
    // Above this share of the screen, the whole screen is drawn instead.
    static constexpr double kFullShare = 0.6;

    Damage(int width, int height) : screen_{0, 0, width, height} {}
    void Add(const PixelBox& box);
    void Full() { full_ = true; }
    bool IsFull() const { return full_; }
    bool None() const { return !full_ && boxes_.empty(); }
    // The boxes to draw again; the whole screen when Full(); none when nothing changed.
    std::vector<PixelBox> Regions() const;

private:
    PixelBox screen_;
    std::vector<PixelBox> boxes_;
    bool full_ = false;
};

} // namespace engine
