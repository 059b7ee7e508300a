/*
 * Turns raw touches into shared statics that other code can read. Each frame OnUpdate runs
 * UniversalTouch, which casts rays for presses and releases, reports clicks and finishes with
 * DetectSwipe; DragCheck follows if dragging is enabled. Every ray goes through CastAt, which also
 * looks the camera up again when the old one is gone. currObj links a press to its release: a
 * click needs both to hit the same object.
 */
#include "game/input/touch_script.h"

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_events.h"
#include "game/core/character_collider.h"
#include "game/core/day_stage.h"

namespace game {

using engine::Input;
using engine::TouchPhase;

// Statics outlive the component, so without this call the last scene's touches, popup flag and
// drag flag would carry over into the next.
void TouchScript::ResetStatics() {
    TouchingObject = TouchedObject = ClickedObject = DragObject = nullptr;
    isPopupPresent = isDragEnabled = false;
    Swipe = SwipeType::None;
    Pinch = PinchType::Increase;
}

void TouchScript::OnCreate() {
    mainCam = engine::Camera::Main();
    // mainCam is a raw pointer and cannot tell that its camera was destroyed; the expired token
    // can, and CastAt tests it before using the pointer.
    if (mainCam) camLife_ = mainCam->LifeToken();
}

void TouchScript::OnUpdate() {
    if (isPopupPresent) {
        // Only the drag is cleared under a popup; the other statics keep their last values until
        // touches are handled again.
        ResetDrag();
        return;
    }
    Control();
    if (isDragEnabled) DragCheck();
}

engine::GameObject* TouchScript::CastAt(glm::vec2 screen) {
    if (!mainCam || camLife_.expired()) {
        mainCam = engine::Camera::Main();
        camLife_ = mainCam ? mainCam->LifeToken() : std::weak_ptr<const int>{};
        if (!mainCam) return nullptr;
    }
    if (engine::UiEvents::TargetAt(gameObject().scene(), screen)) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::ScreenRaycast(*mainCam, screen, hit, kRayLength, touchLayer)) return nullptr;
    return hit.gameObject();
}

void TouchScript::UniversalTouch() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const engine::Touch& touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            // Cleared before the cast, so a press on empty space also wipes the previous result.
            TouchedObject = nullptr;
            ClickedObject = nullptr;
            if (engine::GameObject* hit = CastAt(touch.position)) {
                TouchingObject = hit;
                currObj = hit;
            }
        } else if (touch.phase == TouchPhase::Ended) {
            TouchingObject = nullptr;
            engine::GameObject* hit = CastAt(touch.position);
            if (!hit) continue;
            TouchedObject = hit;
            if (hit == currObj.get()) Click(hit);
        }
    }
    DetectSwipe();
}

void TouchScript::Click(engine::GameObject* clicked) {
    ClickedObject = clicked;
    if (auto* collider = clicked->GetComponent<CharacterCollider>())
        if (DayStage* day = DayStage::Instance()) day->OnActorTap(collider->GetPlayer(), false);
    // Asks currObj again instead of passing `clicked`, because the tap handler above has run in
    // between and the reference reads null if the object is gone.
    if (balloonMiniGame) balloonMiniGame->OnBalloonClicked(currObj.get());
}

void TouchScript::DetectSwipe() {
    // With no touches Swipe and Pinch keep their values, so a finished swipe stays readable until
    // a later stroke replaces it.
    if (Input::TouchCount() == 0) return;
    const engine::Touch& first = Input::GetTouch(0);
    if (first.phase == TouchPhase::Began) {
        LastPosition = first.position;
    } else if (first.phase == TouchPhase::Ended) {
        UpPosition = first.position - LastPosition;
        const float dx = UpPosition.x, dy = UpPosition.y;
        if (glm::length(UpPosition) > SwipeSensivity) {
            // The longer axis decides and a tie counts as horizontal. With a sensitivity of 50, a
            // stroke of (30, -80) is about 85 long and mostly vertical, so it is Down.
            if (std::abs(dy) > std::abs(dx)) Swipe = dy > 1.0f ? SwipeType::Up : SwipeType::Down;
            else Swipe = dx >= 1.0f ? SwipeType::Right : SwipeType::Left;
        } else {
            Swipe = SwipeType::SamePosition;
        }
    }
    if (Input::TouchCount() >= 2) {
        const engine::Touch& second = Input::GetTouch(1);
        if (second.phase == TouchPhase::Began) InitialDistance = glm::distance(first.position, second.position);
        // Compares with the distance at the start of the pinch, not with the last frame: fingers
        // that began 200 apart, spread to 300 and came back to 250 still read Increase. If either
        // finger rests, Pinch falls to None below.
        if (first.phase == TouchPhase::Moved && second.phase == TouchPhase::Moved) {
            const float d = glm::distance(first.position, second.position);
            if (d < InitialDistance) Pinch = PinchType::Decrease;
            else if (d > InitialDistance) Pinch = PinchType::Increase;
            return;
        }
    }
    Pinch = PinchType::None;
}

void TouchScript::DragCheck() {
    if (Input::PointerHeld()) {
        const glm::vec3 pointer{Input::PointerPosition(), 0.0f};
        // prevPos follows the pointer on every held frame, so this measures the movement of one
        // frame. A slower drag casts no new ray and keeps the DragObject it has.
        if (glm::distance(pointer, prevPos) > kDragStepPixels) {
            if (engine::GameObject* hit = CastAt(Input::PointerPosition())) {
                DragObject = hit;
                isFirstTouch = true;
            }
        }
        prevPos = pointer;
    }
    if (Input::PointerReleased() || !Input::PointerHeld()) ResetDrag();
}

void TouchScript::ResetDrag() {
    if (!isFirstTouch) return;
    DragObject = nullptr;
    isFirstTouch = false;
}

} // namespace game
