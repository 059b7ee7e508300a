/*
 * Finds the area in which an object may show by intersecting the enabled masks on it and its
 * ancestors, and tests points against that area.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

// Returns false and leaves the clip untouched when no mask applies.
bool RectMask::ClipRectFor(const GameObject& object, Rect& clip) {
    bool clipped = false;
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        const GameObject& o = t->gameObject();
        if (o.GetComponent<RectMask>() && o.GetComponent<RectMask>()->enabled())
            if (const auto* rt = o.GetComponent<RectTransform>()) {
                const Rect r = rt->CanvasRect();
                if (!clipped) {
                    clip = r;
                    clipped = true;
                } else {
                    // Spans 0 to 100 and 60 to 160 leave 60 to 100, a width of 40. Masks that do
                    // not overlap give size 0, not a negative one.
                    const float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
                    const float x1 = std::min(clip.x + clip.w, r.x + r.w), y1 = std::min(clip.y + clip.h, r.y + r.h);
                    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
            }
        // Tested after the mask, so a mask on the canvas object itself still counts.
        if (o.GetComponent<Canvas>()) break;
    }
    return clipped;
}

bool RectMask::Visible(const GameObject& object, glm::vec2 p) {
    Rect clip;
    return !ClipRectFor(object, clip) || clip.Contains(p);
}

} // namespace engine
