// game/minigames/balloon_blowing/balloon_controller.h — marks a balloon template with its own
// index among the game's templates, so a tied balloon is laid out again from the same one.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace game {

class BalloonController : public engine::Component {
public:
    int balloonType = 1;  // scene data: the template's index
};

// A tied (or burst) balloon: the scale it had and its template.
struct BalloonDef {
    glm::vec3 scaleVec{0.0f};
    int balloonType = 0;
};

} // namespace game
