// game/ui/gui_move.h — where a screen puts one of its elements when it opens and exits.
// The tweened move is kept as data only: a tweened open leaves the element at its creation spot.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace game {

class GuiMove : public engine::Component {
public:
    glm::vec3 targetPos{0.0f};
    glm::vec3 exitPos{0.0f};     // zero: back to initPos
    bool ignoreTimeScale = true;
    bool isLocal = true;
    float tweenDuration = 0.5f;
    glm::vec3 initPos{0.0f};
    engine::Transform* trans = nullptr;

    void OnCreate() override;
    void InitialseCompement(bool shouldTween);
    void MoveToPos(bool shouldTween, const glm::vec3& pos);
    void Reset(bool shouldTween);

private:
    void Place(const glm::vec3& pos);
};

} // namespace game
