/*
 * Keeps the untinted colour and the current tint in a component added to the button on first use.
 * Later tints start from that stored colour, so they replace one another instead of compounding:
 * half alpha applied twice to an opaque button still gives 0.5, not 0.25.
 */
#include "game/ui/button_tint.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

void ButtonTint::Apply(engine::Button& button, const engine::Color& tint) {
    engine::Image* image = button.GetComponent<engine::Image>();
    ButtonTint* state = button.GetComponent<ButtonTint>();
    if (!state) {
        state = button.gameObject().AddComponent<ButtonTint>();
        if (image) state->baseColor = image->color;
    }
    state->tint = tint;
    if (image) {
        const engine::Color& b = state->baseColor;
        image->color = {b.r * tint.r, b.g * tint.g, b.b * tint.b, b.a * tint.a};
    }
}

engine::Color ButtonTint::TintOf(const engine::Button& button) {
    const ButtonTint* state = button.GetComponent<ButtonTint>();
    return state ? state->tint : engine::Color{1, 1, 1, 1};
}

} // namespace game
