// game/ui/screen_fade.h — the full-screen fade surface: an image over the whole screen on the
// top canvas. Its colour's alpha is the fade level, stepped by fadeRate once per frame (not per
// second); while its blocker is on (raycastTarget) it swallows touches.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine { class Image; }

namespace game {

class ScreenFade : public engine::Component {
public:
    engine::Image* thisMaterial = nullptr;  // the surface's own colour; taken when started
    float fadeRate = 0.01f;
    static inline ScreenFade* screenFade = nullptr;

    void OnStart() override;
    void OnDestroy() override;
    void ShowFadeInEffect();
    void ShowFadeOutEffect();
    engine::Routine FadeIn();
    engine::Routine FadeOut();

    float Alpha() const;
    int stepsTaken = 0;  // steps of the last fade, for tools and tests

private:
    void SetAlpha(float a);
    void SetBlocker(bool enabled);
};

} // namespace game
