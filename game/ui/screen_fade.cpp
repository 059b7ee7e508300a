/*
 * Fades the full-screen image in or out with routines that change its alpha a little each frame.
 * The blocker goes on before the first fade-in step and comes off only after the last fade-out
 * step, so touches stay blocked while the surface is at all visible.
 */
#include "game/ui/screen_fade.h"

#include "engine/ui/graphic.h"

#include <algorithm>

namespace game {

void ScreenFade::OnStart() {
    thisMaterial = GetComponent<engine::Image>();
    screenFade = this;
}

void ScreenFade::OnDestroy() {
    // Clears the shared pointer only if it is still this surface's, so a later one that replaced
    // it stays reachable.
    if (screenFade == this) screenFade = nullptr;
}

float ScreenFade::Alpha() const { return thisMaterial ? thisMaterial->color.a : 0.0f; }
void ScreenFade::SetAlpha(float a) {
    // Stepping by fadeRate overshoots: a surface left at alpha -0.01 would still be drawn.
    if (thisMaterial) thisMaterial->color.a = std::max(a, 0.0f);
}
void ScreenFade::SetBlocker(bool enabled) {
    if (thisMaterial) thisMaterial->raycastTarget = enabled;
}

void ScreenFade::ShowFadeInEffect() { StartRoutine(FadeIn()); }
void ScreenFade::ShowFadeOutEffect() { StartRoutine(FadeOut()); }

engine::Routine ScreenFade::FadeIn() {
    SetBlocker(true);
    stepsTaken = 0;
    // At the default fadeRate of 0.01, going from 0 to 1 takes about a hundred frames.
    while (Alpha() < 1.0f) {
        SetAlpha(Alpha() + fadeRate);
        ++stepsTaken;
        co_await engine::NextFrame{};
    }
}

engine::Routine ScreenFade::FadeOut() {
    stepsTaken = 0;
    while (Alpha() > 0.0f) {
        SetAlpha(Alpha() - fadeRate);
        ++stepsTaken;
        co_await engine::NextFrame{};
    }
    SetBlocker(false);
}

} // namespace game
