// engine/ui/button.h — a pressable UI element. Pointer down, pointer up and click are raised
// with the button itself; only active, interactable buttons under an accepting canvas group
// get them (see UiEvents).
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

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

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    float value() const { return value_; }
    void SetValue(float v);                 // clamped; raises onValueChanged when it changes
    float NormalizedValue() const;
    Event<float> onValueChanged;

private:
    float value_ = 0.0f;
};

} // namespace engine
