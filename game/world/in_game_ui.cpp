/*
 * Places a UI object over a world point by way of the camera's viewport. OnCreate finds the canvas
 * and starts hidden, Init stores the point and shows baseObj, and OnLateUpdate then repositions
 * the marker each frame until HideMeter clears isVisible.
 */
#include "game/world/in_game_ui.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void InGameUI::OnCreate() {
    thisTrans = &transform();
    // The enclosing canvas: the nearest object up the tree that carries one.
    for (engine::Transform* t = &transform(); t; t = t->Parent())
        if (t->gameObject().GetComponent<engine::Canvas>()) {
            _myCanvas = t->gameObject().GetComponent<engine::RectTransform>();
            break;
        }
    if (baseObj) baseObj->SetActive(false);
}

void InGameUI::Init(glm::vec3 _targetPosition) {
    isVisible = true;
    // Stored by value: the marker keeps to this point as the camera moves, not to the object the
    // point was taken from.
    targetPos = _targetPosition;
    if (baseObj) baseObj->SetActive(true);
}

void InGameUI::HideMeter() {
    isVisible = false;
    if (baseObj) baseObj->SetActive(false);
}

void InGameUI::OnLateUpdate() {
    if (!isVisible || !_myCanvas) return;
    engine::Camera* camera = engine::Camera::Main();  // as found now: the main camera may change
    if (!camera) return;
    const glm::vec3 v = camera->WorldToViewportPoint(targetPos + localOffset);
    const engine::Rect r = _myCanvas->CanvasRect();
    // Viewport coordinates run from 0 to 1 across the view, so taking off 0.5 puts zero in the
    // middle: on a canvas 800 wide, v.x = 0.75 gives 0.25 * 800 = 200, and v.x = 0.5 gives 0.
    const glm::vec2 local{(v.x - 0.5f) * r.w, (v.y - 0.5f) * r.h};
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->anchoredPosition = local;
    else thisTrans->localPosition = glm::vec3(local, 0.0f);
}

} // namespace game
