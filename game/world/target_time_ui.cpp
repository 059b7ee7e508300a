#include "game/world/target_time_ui.h"

#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/world/target_time_ui_pool.h"

#include <string>

namespace game {

void TargetTimeUI::OnCreate() {
    mainCamera = engine::Camera::Main();
    if (mainCamera) cameraLife_ = mainCamera->LifeToken();
    thisTrans = transform().ChildCount() > 0 ? transform().GetChild(0) : &transform();
    _myCanvas = GetComponent<engine::RectTransform>();
}

bool TargetTimeUI::CameraOn() const { return mainCamera && !cameraLife_.expired() && mainCamera->IsActiveAndEnabled(); }

void TargetTimeUI::Init(glm::vec3 _targetPosition, const engine::Credit& number) {
    isVisible = true;
    targetPos = _targetPosition;
    localOffset.y = kStartOffset;
    if (thisText) thisText->SetText(prefix + engine::ToDecimal(number) + suffix);
    if (CameraOn()) PlaceAt(mainCamera->WorldToViewportPoint(targetPos + localOffset));
}

void TargetTimeUI::OnPhysicsStep() {
    if (!isVisible) return;
    if (localOffset.y > kTopOffset || !CameraOn()) {
        HideMeter();
        return;
    }
    const glm::vec3 viewport = mainCamera->WorldToViewportPoint(targetPos + localOffset);
    localOffset.y += kRisePerStep;
    PlaceAt(viewport);  // where it was before this step's rise, as the label has always done
}

void TargetTimeUI::PlaceAt(glm::vec3 v) {
    if (!_myCanvas || !thisTrans) return;
    const engine::Rect r = _myCanvas->CanvasRect();
    const glm::vec2 local{(v.x - 0.5f) * r.w, (v.y - 0.5f) * r.h};
    // UI elements are placed by their rectangle; a plain child by its transform.
    if (auto* rt = thisTrans->gameObject().GetComponent<engine::RectTransform>(); rt && thisTrans != &transform()) rt->anchoredPosition = local;
    else thisTrans->localPosition = glm::vec3(local, 0.0f);
}

void TargetTimeUI::HideMeter() {
    isVisible = false;
    if (_pool) _pool->ReleaseInstance(this);
}

} // namespace game
