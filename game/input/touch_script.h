// game/input/touch_script.h — the touch state of the nursery, published for screens and
// mini-games. For now it holds the pop-up flag that covering screens raise; ray casts into the
// stage come with the touch work.
#pragma once
#include "engine/core/component.h"

namespace game {

class TouchScript : public engine::Component {
public:
    // The object under the finger when the current press began (null once it ends), the one
    // under it where the last press ended, and the one pressed and released on.
    static inline engine::GameObject* TouchingObject = nullptr;
    static inline engine::GameObject* TouchedObject = nullptr;
    static inline engine::GameObject* ClickedObject = nullptr;
    static inline bool isPopupPresent = false;
    static bool PopUpPresent() { return isPopupPresent; }
    static void SetPopUpPresent(bool v) { isPopupPresent = v; }
};

} // namespace game
