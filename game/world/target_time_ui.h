// game/world/target_time_ui.h — a floating number over a point of the 3D scene: shown half a unit
// below the point, it rises every physics step and hands itself back to its pool when it has
// risen a unit and a half (61 steps) or the main camera is off. The day shows a baby's pay this
// way (PayLabels); the text is `prefix`, the whole number, then `suffix`.
// Placing: the label's first child moves to ((vx - 0.5) w, (vy - 0.5) h) in the label's own
// rectangle of w x h, (vx, vy) being the point's viewport position.
// A label may also be given somewhere on the canvas to land (LandOn, after Init): it then rises
// for kRiseSteps, flies on a short arc into the middle of that rectangle over kFlightSteps and
// is handed back there. Its landing call runs exactly once whenever the label is handed back,
// early or not (camera off, pool emptied), so what it carries is never lost.
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "game/pools/pool_receiver.h"

#include <glm/glm.hpp>

#include <functional>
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
    static constexpr int kRiseSteps = 20;    // 0.4 s over the point before a landing flight
    static constexpr int kFlightSteps = 30;  // 0.6 s from there into the landing rectangle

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
    void OnUIPoolRelease(TargetTimeUIPool* pool) override;
    void OnPhysicsStep() override;
    void Init(glm::vec3 _targetPosition, const engine::Credit& number);
    // After Init: fly into `box` (a UI rectangle) and call `landed` on arrival.
    void LandOn(engine::RectTransform* box, std::function<void()> landed);
    bool IsFlying() const { return isVisible && Box() && steps_ >= kRiseSteps; }
    void HideMeter();

private:
    void PlaceAt(glm::vec3 viewport);
    void PlaceLocal(glm::vec2 local);
    glm::vec2 LocalPlace() const;               // where PlaceLocal last put the label
    engine::RectTransform* PlacedRect() const;  // the moving child's rectangle, if it is a UI element
    void Fly();
    void Land();
    bool CameraOn() const;
    engine::RectTransform* Box() const;
    std::weak_ptr<const int> cameraLife_;
    engine::RectTransform* box_ = nullptr;
    std::weak_ptr<const int> boxLife_;
    std::function<void()> landed_;
    int steps_ = 0;         // physics steps since Init
    glm::vec2 from_{0.0f};  // where the flight began, in the label's rectangle
};

} // namespace game
