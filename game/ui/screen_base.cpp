/*
 * Gives screens their common cycle of opening, gated per-frame work, button reports and closing.
 * InitScreen shows the content root, places the movable elements and makes the screen the
 * director's current one, but leaves the gate closed. A derived screen has to call
 * OnScreenLoadComplete to have the gate opened after a delay, and only then does OnUpdate reach
 * UpdateLoop. ExitScreen closes the gate before hiding the content.
 */
#include "game/ui/screen_base.h"

#include "engine/core/log.h"
#include "game/core/director.h"
#include "game/ui/gui_controller.h"
#include "game/ui/gui_move.h"

namespace game {

void ScreenBase::OnCreate() {
    trans = GetComponent<engine::RectTransform>();
    screenBaseObj = transform().ChildCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
}

void ScreenBase::OnStart() {
    if (disableScreenOnAwake && screenBaseObj) screenBaseObj->SetActive(false);
    if (GuiController* gui = GuiController::instance()) thisCamera = gui->GetGuiCam();
}

void ScreenBase::OnUpdate() {
    if (isUpdateInput) UpdateLoop();
}

// The director's current screen is a plain pointer: a destroyed screen (the preloader, once the
// data is loaded) must not stay behind in it.
void ScreenBase::OnDestroy() {
    if (Director::_currentScreen == this) Director::_currentScreen = nullptr;
}

void ScreenBase::InitScreen() { InitScreen(false); }

void ScreenBase::InitScreen(bool isGUITween) {
    if (screenBaseObj) screenBaseObj->SetActive(true);
    // The flag is inverted on the way: InitScreen(false) passes true, which leaves each active
    // element at its initPos, while InitScreen(true) passes false and puts it at targetPos.
    for (GuiMove* m : screenObjects)
        if (m) m->InitialseCompement(!isGUITween);
    Director::_currentScreen = this;
}

void ScreenBase::InitScreenFrom(const std::string& source) {
    callSource = source;
    if (screenBaseObj) screenBaseObj->SetActive(true);
}

void ScreenBase::OnScreenLoadComplete() {
    CallLater("StartUpdate", kInputGateDelay, [this] { StartUpdate(); });
}

void ScreenBase::ExitScreen() {
    isUpdateInput = false;
    // A screen closed before its gate opened must not start its per-frame work while hidden.
    CancelCall("StartUpdate");
    if (disableScreenOnAwake && screenBaseObj) screenBaseObj->SetActive(false);
    for (GuiMove* m : screenObjects)
        if (m) m->Reset(true);
}

// Only logs: a press made while the gate is closed still reaches the override, so a screen that
// must ignore it has to test isUpdateInput itself.
void ScreenBase::LogIfGateClosed(engine::Button* _button) const {
    if (!isUpdateInput) engine::Log::Info(_button->Name() + " is not in active screen");
}

void ScreenBase::ButtonTouchDown(engine::Button* _button) { LogIfGateClosed(_button); }
void ScreenBase::ButtonTouchUP(engine::Button* _button) { LogIfGateClosed(_button); }

void ScreenBase::ButtonClick(engine::Button* _button) {
    LogIfGateClosed(_button);
    if (isUpdateInput && isLogEnabled) engine::Log::Info("On Button Click: " + _button->Name());
}

// The handlers are virtual, so binding the base versions still calls the derived screen's
// overrides.
void ScreenBase::BindButton(engine::Button* button) {
    if (!button) return;
    button->onPointerDown.Add(this, &ScreenBase::ButtonTouchDown);
    button->onPointerUp.Add(this, &ScreenBase::ButtonTouchUP);
    button->onClick.Add(this, &ScreenBase::ButtonClick);
}

} // namespace game
