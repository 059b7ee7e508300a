/*
 * Projects the rattle points onto the canvas as markers, pairing point and marker by index.
 */
#include "game/minigames/shaking_toy/shake_toy_screen.h"

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

void ShakeToyMiniGameScreen::SetUpScreen(const std::vector<engine::Transform*>& refObj) {
    // Hiding them all first clears markers left from a level with more points.
    for (auto* marker : shakerRefArr) marker->gameObject().SetActive(false);
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam || !_myCanvas) return;
    const engine::Rect r = _myCanvas->CanvasRect();
    for (size_t i = 0; i < refObj.size() && i < shakerRefArr.size(); ++i) {
        const glm::vec3 vp = cam->WorldToViewportPoint(refObj[i]->Position());
        shakerRefArr[i]->gameObject().SetActive(true);
        // Viewport 0.5 is the canvas centre, so (0.75, 0.5) on an 800 by 600 canvas gives (200,
        // 0).
        shakerRefArr[i]->anchoredPosition = {(vp.x - 0.5f) * r.w, (vp.y - 0.5f) * r.h};
    }
}

void ShakeToyMiniGameScreen::HideRefAtIndex(int index) {
    if (index >= 0 && index < int(shakerRefArr.size())) shakerRefArr[size_t(index)]->gameObject().SetActive(false);
}

} // namespace game
