// game/minigames/rocking_chair/move_horse_chair.h — a standalone rocking horse for the scene:
// the same tilt from the finger as the rocking game, with its own 5 s clock, a slower decay
// (0.0005 per physics step), a wider swing (0.2) and a pump of +0.2 at once. No link to the
// mini-game framework.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/minigames/rocking_chair/horse_swing.h"

#include <glm/glm.hpp>

namespace game {

class MoveHorseChair : public engine::Component {
public:
    static constexpr float kDecay = 0.0005f;
    static constexpr float kPump = 0.2f;

    MoveHorseChair() { swing.swingOut = 0.2f; }

    float fillValue = 0.0f;
    engine::Transform* horseTrans = nullptr;  // scene data
    engine::Image* swipeMeter = nullptr;      // scene data: fill shows the meter
    bool isStartTouch = false;
    float startpos = 0.0f;
    glm::vec3 currTouchPos{0.0f};
    glm::vec3 currAngle{0.0f};
    HorseSwing swing;
    bool isTimesUp = false;
    float totalTime = 5.0f;
    float currentScore = 0.0f;                // seconds in the band 0.4 .. 0.6

    void OnPhysicsStep() override;
};

} // namespace game
