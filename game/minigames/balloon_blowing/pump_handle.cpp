/*
 * Turns pointer drags into pump strokes: the vertical movement goes to the balloon game in canvas
 * units, and the handle follows between its stops.
 */
#include "game/minigames/balloon_blowing/pump_handle.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/world/audio_manager.h"

#include <algorithm>

namespace game {

void PumpHandle::OnStart() { thisRect = GetComponent<engine::RectTransform>(); }

void PumpHandle::Pump(glm::vec2 deltaPixels) {
    const float scale = engine::Canvas::ScaleFactor();
    // Pixel y points up, so dividing by the negated scale makes a downward drag positive: -20
    // pixels at scale 2 gives 10.
    if (thisGame) thisGame->SetPumpValue(deltaPixels.y / -scale);
    if (!thisRect) return;
    glm::vec2 p = thisRect->anchoredPosition + deltaPixels / scale;
    thisRect->anchoredPosition = {0.0f, std::clamp(p.y, kLowStop, kHighStop)};
}

// Each stroke of the handle is heard.
void PumpHandle::OnBeginDrag(const engine::PointerEventData&) {
    isDragging = true;
    AudioManager::Play("pump");
}

void PumpHandle::OnEndDrag(const engine::PointerEventData&) {
    CallLater("ReactivateRayCast", 0.1f, [this] { ReactivateRayCast(); });
}

} // namespace game
