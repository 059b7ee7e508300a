// game/input/touch_script.h — the touch state of the nursery, published for screens and
// mini-games. For now it holds the pop-up flag that covering screens raise; ray casts into the
// stage come with the touch work.
#pragma once
#include "engine/core/component.h"

namespace game {

class TouchScript : public engine::Component {
public:
    static inline bool isPopupPresent = false;
    static bool PopUpPresent() { return isPopupPresent; }
    static void SetPopUpPresent(bool v) { isPopupPresent = v; }
};

} // namespace game
