// game/minigames/balloon_blowing/pump_handle.h — the pump handle on the balloon screen. A drag
// moves it up and down between its stops (75 .. 175 canvas units) and hands the vertical
// movement to the game; a downward drag blows air in, even while the handle rests on a stop.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

#include <glm/glm.hpp>

namespace engine { class RectTransform; }

namespace game {

class BalloonBlowMiniGame;

class PumpHandle : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    static constexpr float kLowStop = 75.0f;
    static constexpr float kHighStop = 175.0f;

    bool isDragging = false;
    BalloonBlowMiniGame* thisGame = nullptr;    // scene data
    engine::RectTransform* thisRect = nullptr;  // taken when started
    float value = 0.0f;

    void OnStart() override;
    void OnPointerDown(const engine::PointerEventData&) override {}
    void OnBeginDrag(const engine::PointerEventData&) override;
    void OnDrag(const engine::PointerEventData& e) override { Pump(e.delta); }
    void OnEndDrag(const engine::PointerEventData&) override;
    // `deltaPixels`: the pointer's movement since the last drag event, in screen pixels (y up).
    void Pump(glm::vec2 deltaPixels);
    void ReactivateRayCast() { isDragging = false; }
};

} // namespace game
