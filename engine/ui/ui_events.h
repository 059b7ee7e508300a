// engine/ui/ui_events.h — turns the primary pointer into button events. Runs as a frame system,
// before the per-frame steps. A press picks the topmost raycast target under the pointer and the
// button that owns it; the release raises pointer up on that button and, when the pointer is
// still over it, click. Other components take pointer and drag events through pointer_events.h.
#pragma once
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Button;
class GameObject;
class Scene;

class UiEvents {
public:
    static void Process(Scene& scene);
    // The button a tap at this screen position would reach, or null.
    static Button* ButtonAt(Scene& scene, glm::vec2 screenPixels);
    // The topmost raycast target at this screen position that takes input, or null. Drags
    // (sliders, scroll views) check a press landed on them with it.
    static GameObject* TargetAt(Scene& scene, glm::vec2 screenPixels);
    // True when the pointer's last press landed on a UI raycast target.
    static bool PressWasOnUi() { return pressOnUi_; }
    // The press in progress turned into a drag: its release raises pointer up but no click.
    static void CancelClick() { clickCancelled_ = true; }
    static void Reset();

private:
    static inline bool clickCancelled_ = false;
    static inline Button* pressed_ = nullptr;
    static inline std::weak_ptr<const int> pressedLife_;
    static inline bool pressOnUi_ = false;
};

} // namespace engine
