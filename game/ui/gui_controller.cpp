#include "game/ui/gui_controller.h"

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace game {

void GuiController::OnCreate() {
    // The game is portrait only; the window is shaped so by the backend.
    Register(this);
    thisTrans = &transform();
}

void GuiController::OnDestroy() {
    guiCam = nullptr;
    mainCanvas = nullptr;
}

engine::Camera* GuiController::GetGuiCam() {
    if (!guiCam) guiCam = GetComponent<engine::Camera>();
    return guiCam;
}

engine::Canvas* GuiController::GetMainCanvas() {
    if (!mainCanvas) mainCanvas = gameObject().GetComponentInChildren<engine::Canvas>(true);
    return mainCanvas;
}

} // namespace game
