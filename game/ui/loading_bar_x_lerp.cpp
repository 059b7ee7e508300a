/*
 * Scrolls the bar by setting its horizontal texture offset from total elapsed time, so nothing
 * accumulates from frame to frame.
 */
#include "game/ui/loading_bar_x_lerp.h"

#include "engine/core/time.h"
#include "engine/ui/graphic.h"

namespace game {

void LoadingBarXLerp::OnStart() { thisMaterial = GetComponent<engine::RawImage>(); }

void LoadingBarXLerp::OnUpdate() {
    if (!thisMaterial) return;
    thisMaterial->uvRect.x = float(engine::Time::TimeSinceStart()) * lerpRate;
    thisMaterial->uvRect.y = 0.0f;
}

} // namespace game
