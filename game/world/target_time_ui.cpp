#include "game/world/target_time_ui.h"

#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/world/target_time_ui_pool.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

void TargetTimeUI::OnCreate() {
    mainCamera = engine::Camera::Main();
    if (mainCamera) cameraLife_ = mainCamera->LifeToken();
    thisTrans = transform().ChildCount() > 0 ? transform().GetChild(0) : &transform();
    _myCanvas = GetComponent<engine::RectTransform>();
}

bool TargetTimeUI::CameraOn() const { return mainCamera && !cameraLife_.expired() && mainCamera->IsActiveAndEnabled(); }

void TargetTimeUI::Init(glm::vec3 _targetPosition, const engine::Credit& number) {
    Land();  // a label taken again before it was handed back lands what it carried first
    box_ = nullptr;
    steps_ = 0;
    isVisible = true;
    targetPos = _targetPosition;
    localOffset.y = kStartOffset;
    if (thisText) thisText->SetText(prefix + engine::ToDecimal(number) + suffix);
    if (CameraOn()) PlaceAt(mainCamera->WorldToViewportPoint(targetPos + localOffset));
}

void TargetTimeUI::LandOn(engine::RectTransform* box, std::function<void()> landed) {
    box_ = box;
    boxLife_ = box ? box->LifeToken() : std::weak_ptr<const int>{};
    landed_ = std::move(landed);
}

engine::RectTransform* TargetTimeUI::Box() const { return box_ && !boxLife_.expired() ? box_ : nullptr; }

void TargetTimeUI::OnPhysicsStep() {
    if (!isVisible) return;
    if (!CameraOn()) {
        HideMeter();
        return;
    }
    if (steps_ == kRiseSteps && Box() && !Box()->gameObject().ActiveInHierarchy())
        box_ = nullptr;  // a landing place not on screen is no place to fly to: the label rises on
    if (steps_ >= kRiseSteps && Box()) {
        Fly();
        return;
    }
    if (localOffset.y > kTopOffset) {
        HideMeter();
        return;
    }
    const glm::vec3 viewport = mainCamera->WorldToViewportPoint(targetPos + localOffset);
    localOffset.y += kRisePerStep;
    PlaceAt(viewport);  // where it was before this step's rise, as the label has always done
    ++steps_;
}

void TargetTimeUI::Fly() {
    const engine::Rect r = _myCanvas ? _myCanvas->CanvasRect() : engine::Rect{};
    if (steps_ == kRiseSteps) from_ = LocalPlace();
    ++steps_;
    // The box is looked up every step, so a window that changes shape mid-flight still lands in it.
    const engine::Rect b = Box()->CanvasRect();
    const glm::vec2 to = glm::vec2(b.x + b.w / 2, b.y + b.h / 2) - glm::vec2(r.x + r.w / 2, r.y + r.h / 2);
    const float t = std::min(1.0f, float(steps_ - kRiseSteps) / float(kFlightSteps));
    const float e = t * t * (3.0f - 2.0f * t);  // eased in and out
    // A quadratic arc that swings across first and rises into the box last: it never passes
    // above the box, where the banner would hide it.
    const glm::vec2 bend{to.x, from_.y};
    const float u = 1.0f - e;
    PlaceLocal(u * u * from_ + 2.0f * u * e * bend + e * e * to);
    if (t >= 1.0f) HideMeter();
}

void TargetTimeUI::PlaceAt(glm::vec3 v) {
    if (!_myCanvas || !thisTrans) return;
    const engine::Rect r = _myCanvas->CanvasRect();
    PlaceLocal({(v.x - 0.5f) * r.w, (v.y - 0.5f) * r.h});
}

// UI elements are placed by their rectangle; a plain child by its transform.
engine::RectTransform* TargetTimeUI::PlacedRect() const {
    return thisTrans && thisTrans != &transform() ? thisTrans->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

glm::vec2 TargetTimeUI::LocalPlace() const {
    if (const engine::RectTransform* rt = PlacedRect()) return rt->anchoredPosition;
    return thisTrans ? glm::vec2(thisTrans->localPosition) : glm::vec2(0.0f);
}

void TargetTimeUI::PlaceLocal(glm::vec2 local) {
    if (!thisTrans) return;
    if (engine::RectTransform* rt = PlacedRect()) rt->anchoredPosition = local;
    else thisTrans->localPosition = glm::vec3(local, 0.0f);
}

void TargetTimeUI::Land() {
    box_ = nullptr;
    if (!landed_) return;
    std::function<void()> landed = std::move(landed_);
    landed_ = nullptr;
    landed();
}

void TargetTimeUI::OnUIPoolRelease(TargetTimeUIPool*) {
    isVisible = false;  // taken back by its pool, early or not, it shows nothing more
    Land();
}

void TargetTimeUI::HideMeter() {
    isVisible = false;
    Land();
    if (_pool) _pool->ReleaseInstance(this);
}

} // namespace game
