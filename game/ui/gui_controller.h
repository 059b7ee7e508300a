// game/ui/gui_controller.h — the single holder of the GUI camera and the main canvas.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace engine { class Camera; class Canvas; }

namespace game {

// The camera and canvas are looked up on first request and then kept in static members. A lookup
// that finds nothing is not remembered, so the next call tries again. Destruction clears both
// pointers, so a later controller finds its own objects instead of using dead ones.
class GuiController : public engine::Component, public engine::SingleInstance<GuiController> {
public:
    static inline engine::Camera* guiCam = nullptr;
    static inline engine::Canvas* mainCanvas = nullptr;
    bool isEnabled = false;
    engine::Transform* thisTrans = nullptr;

    static GuiController* instance() { return Instance(); }
    void OnCreate() override;
    void OnDestroy() override;
    engine::Camera* GetGuiCam();
    engine::Canvas* GetMainCanvas();
    void InitGame() { isEnabled = true; }
    void Reset() { isEnabled = false; }
};

} // namespace game
