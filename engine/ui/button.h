// engine/ui/button.h — a pressable UI element. Pointer down, pointer up and click are raised
// with the button itself; only active, interactable buttons under an accepting canvas group
// get them (see UiEvents).
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class RectTransform;
}

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    Event<Button*> onPointerDown;
    Event<Button*> onPointerUp;
    Event<Button*> onClick;

    const std::string& Name() const { return gameObject().Name(); }
    // Raises pointer down, up and click in turn, as a tap on the button would.
    void SimulateTap();
};

// A horizontal slider: a press on it or a drag sets the value from the pointer's x over the
// slider's rectangle. The fill stretches to the value and the handle sits at it, when set.
// With `tapClicks` (on/off switches) a press alone leaves the value: the release raises onClick
// when the pointer stayed within kTapSlop of the press, and only a longer drag moves the value.
class Slider : public Component {
public:
    static constexpr float kTapSlop = 8.0f;  // canvas units

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    bool wholeNumbers = false;              // values snap to integers
    bool tapClicks = false;
    RectTransform* fillRect = nullptr;      // anchored from the left edge to the value
    RectTransform* handleRect = nullptr;    // anchored at the value
    float value() const { return value_; }
    void SetValue(float v);                 // clamped; raises onValueChanged when it changes
    float NormalizedValue() const;
    Event<float> onValueChanged;
    Event<> onClick;                        // a tap, with `tapClicks` only

    void OnStart() override { UpdateVisuals(); }
    void OnUpdate() override;               // follows a drag that began on the slider

private:
    void UpdateVisuals();
    float value_ = 0.0f;
    bool dragging_ = false;
    bool moved_ = false;                    // the press went past the tap slop
    float pressX_ = 0.0f;
};

} // namespace engine
