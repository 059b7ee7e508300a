// game/input/touch_script.h — the one touch component of the nursery. Each frame it casts a ray
// from the main camera through every finger that went down or up and publishes what it hit in
// process-wide statics: the object under the press, the object where the last press ended, and
// the clicked one (pressed and released on the same object). A click on a baby's collider goes
// to the day manager, and every click to the balloon game. It also classifies the first finger's
// stroke as a swipe, two moving fingers as a pinch, and can track a dragged object. Screens that
// cover the stage raise `isPopupPresent`, which suspends all of it.
// A finger that lands on a UI element that takes input casts nothing: the element is on top.
// The object statics read null once their object is gone.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/physics/physics.h"
#include "game/input/balloon_clicks.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Camera;
}

namespace game {

enum class SwipeType { None = 0, SamePosition = 1, Left = 2, Right = 3, Up = 4, Down = 5 };
enum class PinchType { Increase = 0, Decrease = 1, None = 2 };

class TouchScript : public engine::Component {
public:
    static constexpr float kRayLength = 2147483648.0f;  // the largest 32-bit integer: no limit in effect
    static constexpr float kDragStepPixels = 5.0f;

    static inline engine::ObjectRef TouchingObject;  // hit when the current press began; null once it ends
    static inline engine::ObjectRef TouchedObject;   // hit where the last press ended
    static inline engine::ObjectRef ClickedObject;   // pressed and released on
    static inline engine::ObjectRef DragObject;      // under the pointer while drag tracking
    static inline bool isPopupPresent = false;
    static inline bool isDragEnabled = false;
    static inline SwipeType Swipe = SwipeType::None;       // the last finished stroke of the first finger
    static inline PinchType Pinch = PinchType::Increase;   // the current two-finger movement
    static bool PopUpPresent() { return isPopupPresent; }
    static void SetPopUpPresent(bool v) { isPopupPresent = v; }
    // Back to the values a fresh process starts with.
    static void ResetStatics();

    engine::ObjectRef currObj;             // hit by the latest press that hit anything
    float SwipeSensivity = 0.0f;           // screen pixels; a longer stroke is a swipe
    float InitialDistance = 0.0f;          // between the fingers when the second came down
    bool MultiplatformTouch = false;       // scene data; either value handles touches the same way
    unsigned touchLayer = engine::kAllLayers;        // scene data: the layers every ray tests
    BalloonClicks* balloonMiniGame = nullptr;        // scene data: the balloon game hears every click
    bool isFirstTouch = true;              // a drag object was recorded and must be cleared
    glm::vec3 prevPos{0.0f};               // pointer at the previous drag check
    engine::Camera* mainCam = nullptr;     // the scene's main camera, taken at creation
    glm::vec2 LastPosition{0.0f};          // where the first finger last came down
    glm::vec2 UpPosition{0.0f};            // from LastPosition to where it was lifted

    void OnCreate() override;
    void OnUpdate() override;
    void ClearCurrTouchObject() { currObj = nullptr; }

    void Control() { UniversalTouch(); }
    void UniversalTouch();
    void DetectSwipe();
    void DragCheck();
    void ResetDrag();

private:
    // The object the ray through a screen point hits first, or null (also under UI, or with no
    // camera).
    engine::GameObject* CastAt(glm::vec2 screen);
    void Click(engine::GameObject* clicked);
    std::weak_ptr<const int> camLife_;
};

} // namespace game
