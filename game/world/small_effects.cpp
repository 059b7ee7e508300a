/*
 * Three independent per-frame effects that look up their targets once in OnStart and work on those
 * cached pointers in OnUpdate. The shake and the blinker count frames, so their pace follows the
 * frame rate, while the spin scales by the frame's duration and keeps its speed.
 */
#include "game/world/small_effects.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void ObjectRandomShake::OnStart() { trans = &transform(); }

void ObjectRandomShake::OnUpdate() {
    if (!isShakeEnabled || !trans || repeatTimeOut <= 0) return;
    // The frame count is shared by all objects, so those with the same repeatTimeOut squash
    // together; the guard above also keeps this modulo from dividing by zero.
    if (engine::Time::FrameCount() % repeatTimeOut == 0) trans->localScale = {0.9f, 0.9f, 1.0f};
}

void CircleRotate::OnStart() {
    thisTrans = &transform();
    thisRenderer = GetComponent<engine::Renderer>();
    if (!thisRenderer) thisRenderer = gameObject().GetComponentInChildren<engine::Renderer>();
}

void CircleRotate::OnUpdate() {
    if (!thisRenderer || !thisRenderer->IsVisible() || !thisTrans) return;
    const float degrees = speed * float(direction) * engine::Time::DeltaTime();
    thisTrans->localRotation = thisTrans->localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

void SimpleBlinker::OnStart() {
    std::vector<engine::Renderer*> renderers;
    std::vector<engine::Graphic*> graphics;
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers, false);
    gameObject().GetComponentsInChildren<engine::Graphic>(graphics, false);
    thisRenderers.assign(renderers.begin(), renderers.end());
    thisRenderers.insert(thisRenderers.end(), graphics.begin(), graphics.end());
}

void SimpleBlinker::OnUpdate() {
    if (!isActive) return;
    // With an interval of 3 the timer reads 2, 1, 0, then -1, so the fourth frame flips.
    if (--blinkFlipTimer >= 0) return;
    Show(isInvisible);
    isInvisible = !isInvisible;
    blinkFlipTimer = blinkInterval;
}

void SimpleBlinker::EnableBlinker() {
    if (isActive) return;
    isActive = true;
    blinkFlipTimer = blinkInterval;
}

void SimpleBlinker::DisableBlinker() {
    if (!isActive) return;
    isActive = false;
    // Blinking may stop during a hidden phase, so everything is switched back on.
    Show(true);
}

void SimpleBlinker::Show(bool on) {
    for (engine::Component* r : thisRenderers)
        if (r) r->SetEnabled(on);
}

} // namespace game
