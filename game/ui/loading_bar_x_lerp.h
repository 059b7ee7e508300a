// game/ui/loading_bar_x_lerp.h — scrolls a loading bar's repeating texture sideways by
// lerpRate texture widths per second of game time.
#pragma once
#include "engine/core/component.h"

namespace engine { class RawImage; }

namespace game {

class LoadingBarXLerp : public engine::Component {
public:
    float lerpRate = 0.1f;
    engine::RawImage* thisMaterial = nullptr;  // the bar's own texture placement; taken when started

    void OnStart() override;
    void OnUpdate() override;
};

} // namespace game
