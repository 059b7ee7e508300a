// game/world/in_game_ui.h — a marker that follows a point of the 3D scene, late in every frame,
// until it is hidden: its transform moves to ((vx - 0.5) w, (vy - 0.5) h) in the enclosing
// canvas's rectangle of w x h, (vx, vy) being the viewport position of targetPos + localOffset as
// the main camera sees it at that moment. `baseObj` is what shows and hides (scene data).
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace game {

class InGameUI : public engine::Component {
public:
    bool isVisible = false;
    glm::vec3 localOffset{0.0f};             // scene data
    engine::GameObject* baseObj = nullptr;   // scene data
    engine::RectTransform* _myCanvas = nullptr;
    glm::vec3 targetPos{0.0f};
    engine::Transform* thisTrans = nullptr;

    void OnCreate() override;
    void OnLateUpdate() override;
    void Init(glm::vec3 _targetPosition);
    void HideMeter();
};

} // namespace game
