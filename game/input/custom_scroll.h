// game/input/custom_scroll.h — a paged strip of images the player drags left or right, with
// buttons for the previous and next page (OnLeftClick, OnRightClick); the centred image grows to
// centerScale, the others shrink to initScale. A drag of more than swipeThrustHold pixels turns
// a page; pages glide into place over a third of a second. `pageCount` counts from 1 while
// `side` is "right" (the page shown is pageCount - 1) and from 0 after a step back ("left").
// Scene data: introImages (the pages, rectangles under one parent), parentWindow (its width is
// the page width), mouseYLimit (the band of the screen's height where a drag may start),
// initScale, centerScale.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class CustomScroll : public engine::Component {
public:
    bool isEnabled = false;
    std::vector<engine::RectTransform*> introImages;  // scene data
    float wide = 0.0f;
    float mousePositionStartX = 0.0f, mousePositionEndX = 0.0f;
    float dragAmount = 0.0f;
    float screenPosition = 0.0f, lastScreenPosition = 0.0f;
    float lerpTimer = 0.0f, lerpPage = 0.0f;
    float initScale = 0.0f, centerScale = 0.0f;  // scene data
    glm::vec2 mouseYLimit{0.0f};                // scene data: lower and upper fraction of the height
    int indexNo = 0;
    std::string side;
    int swipeThrustHold = 30;
    int spaceBetweenProfileImages = 30;
    bool canSwipe = false;
    int pageCount = 1;
    engine::GameObject* parentWindow = nullptr;  // scene data

    void OnStart() override;
    void OnUpdate() override;
    void OnLeftClick();
    void OnRightClick();
    void OnSwipeComplete();
};

// Moves its object along its local z by moveSpeed × dir every frame; moving back (dir -1) it
// stops below limits.x. Nothing limits the forward direction. Speed follows the frame rate.
class MoveCamera : public engine::Component {
public:
    glm::vec2 limits{0.0f};
    int dir = 0;
    float moveSpeed = 0.0f;  // units per frame
    glm::vec3 currPos{0.0f};

    void OnStart() override;
    void OnUpdate() override;
};

// Swings its object about its own up axis by rotateSpeed × dir degrees every frame, turning back
// above limits.y (while swinging up) or below limits.x. Speed follows the frame rate.
class PanCamera : public engine::Component {
public:
    glm::vec2 limits{0.0f};  // lowest and highest yaw, degrees (0 to 360)
    int dir = 0;
    float rotateSpeed = 0.0f;  // degrees per frame

    void OnUpdate() override;
};

} // namespace game
