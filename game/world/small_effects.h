// game/world/small_effects.h — three small scene effects, each working per frame on its own
// object: ObjectRandomShake squashes it every `repeatTimeOut` frames (nothing restores the scale:
// whatever moves the object's scale puts it back), CircleRotate spins it about its own up axis
// while its renderer is on, SimpleBlinker switches the renderers of the object and its active
// children on and off, changing every blinkInterval + 1 frames (4 with the default 3). UI
// images and labels count as renderers here; a blinking label would be said again each time it
// shows, so blink an image (a glow) rather than a caption.
#pragma once
#include "engine/core/component.h"

#include <vector>

namespace engine {
class Renderer;
class Transform;
} // namespace engine

namespace game {

class ObjectRandomShake : public engine::Component {
public:
    bool isShakeEnabled = false;
    engine::Transform* trans = nullptr;  // own transform, taken at first start
    int repeatTimeOut = 100;             // frames between squashes

    void OnStart() override;
    void OnUpdate() override;
    void DisableShake() { isShakeEnabled = false; }
};

class CircleRotate : public engine::Component {
public:
    float speed = 50.0f;  // degrees per second
    int direction = 1;    // +1 or -1
    engine::Renderer* thisRenderer = nullptr;  // own renderer (or the first below), taken at first start
    engine::Transform* thisTrans = nullptr;

    void OnStart() override;
    void OnUpdate() override;
};

class SimpleBlinker : public engine::Component {
public:
    bool isActive = false;
    int blinkInterval = 3;  // frames between switches
    int blinkFlipTimer = 0;
    bool isInvisible = false;
    // The 3D renderers and UI graphics of the object and its active children, taken at first start.
    std::vector<engine::Component*> thisRenderers;

    void OnStart() override;
    void OnUpdate() override;
    void EnableBlinker();
    void DisableBlinker();

private:
    void Show(bool on);
};

} // namespace game
