// game/ui/screen_base.h — the base of every full-screen or pop-up panel. A screen is hidden,
// opening (content shown, input gate closed, "StartUpdate" pending 0.1 s) or open (UpdateLoop
// runs each frame). Showing and hiding is (de)activating the content root, the first child of
// the screen's object; the screen component itself stays active. Buttons report with
// themselves as argument and screens tell them apart by object name.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

#include <string>
#include <vector>

namespace engine { class Camera; }

namespace game {

class GuiMove;

class ScreenBase : public engine::Component {
public:
    static constexpr float kInputGateDelay = 0.1f;

    bool isUpdateInput = false;          // the input gate
    bool disableScreenOnAwake = true;    // hide the content root at first start and at every exit
    bool isLogEnabled = false;
    std::vector<GuiMove*> screenObjects;  // scene data
    std::string callSource;
    engine::RectTransform* trans = nullptr;
    engine::GameObject* screenBaseObj = nullptr;
    int layer = 32;
    engine::Camera* thisCamera = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    virtual void InitScreen();
    void InitScreen(bool isGUITween);
    // Stores where the screen was opened from and shows it (nothing else).
    void InitScreenFrom(const std::string& source);
    virtual void OnScreenLoadComplete();
    virtual void ExitScreen();
    virtual void UpdateLoop() {}
    virtual void ButtonTouchDown(engine::Button* _button);
    virtual void ButtonTouchUP(engine::Button* _button);
    virtual void ButtonClick(engine::Button* _button);

    void StartUpdate() { isUpdateInput = true; }

    // Wires a button's pointer down, up and click to this screen.
    void BindButton(engine::Button* button);

protected:
    void LogIfGateClosed(engine::Button* _button) const;
};

} // namespace game
