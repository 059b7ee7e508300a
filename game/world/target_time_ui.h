// game/world/target_time_ui.h — a floating number over a point of the 3D scene: shown half a unit
// below the point, it rises every physics step and hands itself back to its pool when it has
// risen a unit and a half (61 steps) or the main camera is off. The day shows a baby's pay this
// way (PayLabels); the text is `prefix`, the whole number, then `suffix`.
// Placing: the label's first child moves to ((vx - 0.5) w, (vy - 0.5) h) in the label's own
// rectangle of w x h, (vx, vy) being the point's viewport position.
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "game/pools/pool_receiver.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Camera;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace game {

class TargetTimeUI;
template <class T>
class UIPool;
using TargetTimeUIPool = UIPool<TargetTimeUI>;

class TargetTimeUI : public engine::Component, public UIPoolReceiver<TargetTimeUIPool> {
public:
    static constexpr float kStartOffset = -0.5f;
    static constexpr float kRisePerStep = 0.025f;
    static constexpr float kTopOffset = 1.0f;

    bool isVisible = false;
    engine::Text* thisText = nullptr;        // scene data
    std::string prefix, suffix;              // scene data: around the number ("+", "$" for pay)
    glm::vec3 localOffset{0.0f};             // from the point; y rises from -0.5
    engine::RectTransform* _myCanvas = nullptr;
    glm::vec3 targetPos{0.0f};
    engine::Camera* mainCamera = nullptr;
    engine::Transform* thisTrans = nullptr;  // the first child: the part that moves
    TargetTimeUIPool* _pool = nullptr;

    void OnCreate() override;
    void OnUIPoolCreate(TargetTimeUIPool* pool) override { _pool = pool; }
    void OnPhysicsStep() override;
    void Init(glm::vec3 _targetPosition, const engine::Credit& number);
    void HideMeter();

private:
    void PlaceAt(glm::vec3 viewport);
    bool CameraOn() const;
    std::weak_ptr<const int> cameraLife_;
};

} // namespace game
