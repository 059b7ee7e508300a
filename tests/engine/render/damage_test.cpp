// The damaged boxes of a frame: everything added is covered, in few boxes, and a frame that
// changed nearly everywhere is drawn whole.
#include "engine/render/damage.h"

#include <gtest/gtest.h>

namespace {

using engine::Damage;
using engine::PixelBox;

// Feeds boxes to a Damage and checks the regions it gives back: together they must cover all that
// was added within the screen, yet stay few and apart. Covered() tests this pixel by pixel, with
// x1 and y1 just outside a box, so an empty box counts as covered. The table compares merging,
// clipping and the limit on regions; the last test looks at when the whole screen comes back
// instead.
bool Covered(const std::vector<PixelBox>& regions, const PixelBox& box) {
    // Every pixel of `box` lies in some region (boxes are small in these cases).
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            bool in = false;
            for (const PixelBox& r : regions) in = in || (x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1);
            if (!in) return false;
        }
    return true;
}

TEST(Damage, RegionsCoverWhatWasAddedInFewDisjointBoxes) {
    struct Case {
        const char* name;
        std::vector<PixelBox> added;
        size_t regions;  // how many boxes come back
    };
    // In the chain case the third box touches neither of the others. Joining the first two gives
    // {0, 0, 50, 60}, which contains it, so merging has to be repeated until nothing more meets.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"one box", {{10, 10, 20, 20}}, 1},
        {"overlapping boxes merge", {{10, 10, 30, 30}, {20, 20, 40, 40}}, 1},
        {"touching boxes merge", {{10, 10, 20, 20}, {20, 10, 30, 20}}, 1},
        {"apart stay apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, 2},
        {"a merge that reaches a third merges it too", {{0, 0, 50, 10}, {40, 0, 50, 60}, {0, 50, 10, 60}}, 1},
        {"empty boxes add nothing", {{5, 5, 5, 20}, {30, 30, 20, 40}}, 0},
        {"off screen adds nothing", {{-50, -50, -10, -10}, {1000, 0, 1100, 50}}, 0},
        {"ten apart become the most allowed",
         {{0, 0, 4, 4}, {20, 0, 24, 4}, {40, 0, 44, 4}, {60, 0, 64, 4}, {80, 0, 84, 4},
          {0, 80, 4, 84}, {20, 80, 24, 84}, {40, 80, 44, 84}, {60, 80, 64, 84}, {80, 80, 84, 84}},
         size_t(Damage::kMaxRegions)},
    };
    for (const Case& c : cases) {
        Damage d(200, 200);
        for (const PixelBox& b : c.added) d.Add(b);
        const std::vector<PixelBox> regions = d.Regions();
        EXPECT_EQ(regions.size(), c.regions) << c.name;
        // Clipped first, since pixels off the screen need no region; a box wholly outside leaves
        // nothing to cover.
        for (const PixelBox& b : c.added) EXPECT_TRUE(Covered(regions, engine::Intersection(b, {0, 0, 200, 200}))) << c.name;
        // Looks at each pair once. Overlapping regions would have their shared pixels drawn twice.
        for (size_t i = 0; i < regions.size(); ++i)
            for (size_t j = i + 1; j < regions.size(); ++j) EXPECT_FALSE(regions[i].Intersects(regions[j])) << c.name;
    }
}

std::vector<PixelBox> Whole() { return {{0, 0, 100, 100}}; }

TEST(Damage, MostOfTheScreenOrFullIsTheWholeScreen) {
    Damage most(100, 100);
    // 70 of 100 rows is enough to give the whole screen, while the 50 rows added further down stay
    // a box of their own. The switch lies somewhere between the two.
    most.Add({0, 0, 100, 70});
    EXPECT_EQ(most.Regions(), Whole());

    Damage full(100, 100);
    full.Add({1, 1, 2, 2});
    // Overrides the single pixel added before it, however small that share is.
    full.Full();
    EXPECT_EQ(full.Regions(), Whole());
    EXPECT_FALSE(full.None());

    Damage some(100, 100);
    some.Add({0, 0, 100, 50});
    EXPECT_EQ(some.Regions(), (std::vector<PixelBox>{{0, 0, 100, 50}}));
}

} // namespace
