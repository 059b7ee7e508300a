/*
 * Turns pointer input into slider values and lays the slider's fill and handle out to match, and
 * can raise a button's events from code. OnUpdate notes where a press began, maps the pointer to a
 * value while the drag lasts and passes it to SetValue, which redraws before it tells listeners.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Button::SimulateTap() {
    onPointerDown.Raise(this);
    onPointerUp.Raise(this);
    onClick.Raise(this);
}

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value raises nothing, so a pointer held still does not repeat the event every
    // frame.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Raise(v);
}

float Slider::NormalizedValue() const {
    // An empty or reversed range gives 0 instead of a division by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0.0f, 0.0f};
        // Only the anchors carry the value: at 0.25 the fill's right edge is anchored a quarter of
        // the way across.
        fillRect->anchorMax = {t, 1.0f};
        fillRect->anchoredPosition = {0.0f, 0.0f};
        fillRect->sizeDelta = {0.0f, 0.0f};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, 0.5f};
        handleRect->anchorMax = {t, 0.5f};
        handleRect->anchoredPosition = {0.0f, 0.0f};
    }
}

void Slider::OnUpdate() {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const float x = Canvas::ScreenToCanvas(Input::PointerPosition()).x;
    if (Input::PointerPressed() && interactable) {
        GameObject* target = UiEvents::TargetAt(gameObject().scene(), Input::PointerPosition());
        dragging_ = target && target->GetComponentInParent<Slider>() == this;
        moved_ = false;
        pressX_ = x;
    }
    if (dragging_ && std::abs(x - pressX_) > kTapSlop) moved_ = true;
    // The release frame counts too, so the final pointer position reaches the value.
    if (dragging_ && interactable && (!tapClicks || moved_) && (Input::PointerHeld() || Input::PointerReleased())) {
        const Rect r = rt->CanvasRect();
        // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25, or 2 in a
        // range of 0 to 8.
        const float t = r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
        SetValue(minValue + (maxValue - minValue) * t);  // SetValue snaps whole numbers
    }
    if (dragging_ && tapClicks && !moved_ && interactable && Input::PointerReleased()) {
        dragging_ = false;
        onClick.Raise();
    }
    if (!Input::PointerHeld()) dragging_ = false;
}

} // namespace engine
