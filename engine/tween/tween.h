// engine/tween/tween.h — timed moves and fades with completion callbacks, advanced once per
// frame by the frame loop (a system) on the game clock. A tween whose target dies is dropped
// without calling back.
//
//   Tweens::MoveAnchored(panel, {0, 0}, 4.0f);
//   Tweens::Fade(group, 0.0f, 4.0f, [this] { NotifierComplete(); });
#pragma once
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RectTransform;
class CanvasGroup;
class Transform;
class Component;

struct TweenId {
    unsigned long long value = 0;
};

class Tweens {
public:
    static TweenId MoveAnchored(RectTransform* target, glm::vec2 to, float seconds, std::function<void()> onComplete = {});
    static TweenId Fade(CanvasGroup* target, float to, float seconds, std::function<void()> onComplete = {});
    // `lifeOwner` is the component whose death cancels the move (the transform has no token).
    static TweenId MoveWorld(Transform* target, const Component* lifeOwner, glm::vec3 to, float seconds,
                             std::function<void()> onComplete = {});
    static void Kill(TweenId id);
    static void KillAll();
    static size_t Count();

    // Advances every tween by the frame's time; called once per frame.
    static void Update(float dt);
};

} // namespace engine
