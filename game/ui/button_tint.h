// game/ui/button_tint.h — tints a button the way an image tint works: the drawn colour is the
// button's own colour (remembered the first time it is tinted) times the tint, so tinting with
// opaque white gives the button back its colour and white at half alpha fades it.
//
//   ButtonTint::Apply(*incUpgrade5, GlobalClass::disableColor);
#pragma once
#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine { class Button; }

namespace game {

class ButtonTint : public engine::Component {
public:
    engine::Color baseColor{1, 1, 1, 1};  // the button image's colour before any tint
    engine::Color tint{1, 1, 1, 1};

    static void Apply(engine::Button& button, const engine::Color& tint);
    // The tint last applied to the button; opaque white when it was never tinted.
    static engine::Color TintOf(const engine::Button& button);
};

} // namespace game
