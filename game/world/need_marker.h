// game/world/need_marker.h — points at the baby in need: while a baby cries for care and the day
// view takes taps, the marker (an InGameUI) follows a point over its head; it hides when the need
// is answered or lapses. Reads the day manager's babies each frame (at most four).
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace game {

class InGameUI;
class PlayerObject;

class NeedMarker : public engine::Component {
public:
    InGameUI* marker = nullptr;                  // scene data
    glm::vec3 overHead{0.0f, 0.19f, 0.0f};       // scene data: from the middle of the baby's head, just over its top

    void OnUpdate() override;

private:
    PlayerObject* shown_ = nullptr;
};

} // namespace game
