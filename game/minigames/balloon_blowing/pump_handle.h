// game/minigames/balloon_blowing/pump_handle.h — the pump handle on the balloon screen. A drag
// moves it up and down between its stops (75 .. 175 canvas units) and hands the vertical
// movement to the game; a downward drag blows air in, even while the handle rests on a stop.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine { class RectTransform; }

namespace game {

class BalloonBlowMiniGame;

class PumpHandle : public engine::Component {
public:
    static constexpr float kLowStop = 75.0f;
    static constexpr float kHighStop = 175.0f;

    bool isDragging = false;
    BalloonBlowMiniGame* thisGame = nullptr;    // scene data
    engine::RectTransform* thisRect = nullptr;  // taken when started
    float value = 0.0f;

    void OnStart() override;
    void OnPointerDown() {}
    void OnBeginDrag() { isDragging = true; }
    // `deltaPixels`: the pointer's movement since the last drag event, in screen pixels (y up).
    void OnDrag(glm::vec2 deltaPixels);
    void OnEndDrag();
    void ReactivateRayCast() { isDragging = false; }
};

} // namespace game
