/*
 * Moves a strip of images by one horizontal offset, screenPosition, from which each image is
 * placed every frame; showing a page means bringing that offset to minus lerpPage. OnUpdate turns
 * pointer movement into dragAmount and hands a long enough drag to OnSwipeComplete, which the two
 * buttons also call. That method picks the page and restarts lerpTimer, and the following frames
 * do the glide. The two camera components are independent of the strip and step their own
 * transform once per frame.
 */
#include "game/input/custom_scroll.h"

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

using engine::Input;

void CustomScroll::OnStart() {
    const auto* window = parentWindow ? parentWindow->GetComponent<engine::RectTransform>() : nullptr;
    wide = window ? window->CanvasRect().w : 0.0f;
    for (size_t i = 1; i < introImages.size(); ++i)
        if (introImages[i]) introImages[i]->anchoredPosition = {(wide + float(spaceBetweenProfileImages)) * float(i), 0.0f};
    side = "right";
}

void CustomScroll::OnUpdate() {
    if (!isEnabled) return;
    const float dt = engine::Time::DeltaTime();
    lerpTimer += dt;
    if (lerpTimer < 0.333f) {
        // The share of the remaining distance covered grows with the timer: 30% at 0.1 s, 90% at
        // 0.3 s. lastScreenPosition moves along because a drag adds dragAmount to it.
        screenPosition = lastScreenPosition = lastScreenPosition + (-lerpPage - lastScreenPosition) * (lerpTimer * 3.0f);
    }
    const glm::vec2 pointer = Input::PointerPosition();
    const float h = float(engine::Screen::Height());
    if (Input::PointerPressed() && pointer.y > mouseYLimit.x * h && pointer.y < mouseYLimit.y * h) {
        canSwipe = true;
        mousePositionStartX = pointer.x;
    }
    if (Input::PointerHeld() && canSwipe) {
        mousePositionEndX = pointer.x;
        dragAmount = pointer.x - mousePositionStartX;
        screenPosition = dragAmount + lastScreenPosition;
    }
    const int n = int(introImages.size());
    if (std::abs(dragAmount) > float(swipeThrustHold) && canSwipe) {
        // Cleared while the finger is still down, so one press turns at most one page by dragging.
        canSwipe = false;
        lastScreenPosition = screenPosition;
        if (pageCount < n) OnSwipeComplete();
        if (pageCount == n) {
            // Past the last page there is nowhere to go: only the timer restarts, and the strip
            // glides back to the unchanged lerpPage.
            if (dragAmount < 0) lerpTimer = 0.0f;
            else OnSwipeComplete();
        }
    }
    if (Input::PointerReleased() && std::abs(dragAmount) < float(swipeThrustHold)) lerpTimer = 0.0f;

    const int centred = side == "right" ? pageCount - 1 : pageCount;
    // Capped at 1 so that a long frame lands on the goal instead of overshooting: 0.02 s closes
    // 20% of the difference, 0.1 s or more all of it.
    const float t = std::min(1.0f, dt * 10.0f);
    for (int j = 0; j < n; ++j) {
        engine::RectTransform* image = introImages[size_t(j)];
        if (!image) continue;
        image->anchoredPosition = {screenPosition + (wide + float(spaceBetweenProfileImages)) * float(j), 0.0f};
        const float goal = j == centred ? centerScale : initScale;
        glm::vec3& scale = image->transform().localScale;
        scale += (glm::vec3(goal) - scale) * t;
    }
}

void CustomScroll::OnLeftClick() {
    // One above the default swipeThrustHold of 30, so OnSwipeComplete takes the click for a full
    // drag. With a threshold of 31 or more the click would turn no page.
    dragAmount = 31.0f;
    OnSwipeComplete();
}

void CustomScroll::OnRightClick() {
    dragAmount = -31.0f;
    OnSwipeComplete();
}

void CustomScroll::OnSwipeComplete() {
    lastScreenPosition = screenPosition;
    const float page = wide + float(spaceBetweenProfileImages);
    const int n = int(introImages.size());
    if (dragAmount > 0) {  // the previous page
        if (std::abs(dragAmount) <= float(swipeThrustHold)) {
            lerpTimer = 0.0f;
        } else if (pageCount == 0) {
            lerpTimer = 0.0f;
            lerpPage = 0.0f;
        } else {
            // From the third page, pageCount 3 drops to 2 here and to 1 below, so lerpPage is one
            // page width. From the first page it goes from 1 to 0, and the max keeps it there.
            if (side == "right") pageCount -= 1;
            side = "left";
            lerpTimer = 0.0f;
            pageCount = std::max(0, pageCount - 1);
            lerpPage = page * float(pageCount);
        }
    } else if (dragAmount < 0) {  // the next page
        if (std::abs(dragAmount) <= float(swipeThrustHold)) {
            lerpTimer = 0.0f;
        } else if (pageCount == n) {
            lerpTimer = 0.0f;
            lerpPage = page * float(n - 1);  // back to the last page
        } else {
            // Converts the count back to counting from 1. After a step back to the second page
            // pageCount is 1: it becomes 2, lerpPage is two page widths, and the count ends at 3.
            if (side == "left") pageCount += 1;
            side = "right";
            lerpTimer = 0.0f;
            lerpPage = page * float(pageCount);
            pageCount += 1;
        }
    }
    indexNo = side == "right" ? pageCount - 1 : pageCount;
}

void MoveCamera::OnStart() { currPos = transform().localPosition; }

void MoveCamera::OnUpdate() {
    // currPos is the master copy and overwrites localPosition every frame, so a move made
    // elsewhere after OnStart is lost.
    currPos.z += moveSpeed * float(dir);
    transform().localPosition = currPos;
    if (dir == -1 && transform().localPosition.z < limits.x) dir = 0;
}

void PanCamera::OnUpdate() {
    engine::Transform& t = transform();
    t.localRotation = t.localRotation * glm::angleAxis(glm::radians(rotateSpeed * float(dir)), glm::vec3(0, 1, 0));
    // The local yaw, 0 to 360, from where the object's forward points.
    const glm::vec3 f = t.localRotation * glm::vec3(0, 0, 1);
    // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder turns -90 into 270 and
    // leaves 90 as it is.
    const float yaw = std::fmod(glm::degrees(std::atan2(f.x, f.z)) + 360.0f, 360.0f);
    if (dir == 1 && yaw > limits.y) dir = -1;
    else if (yaw < limits.x) dir = 1;
}

} // namespace game
