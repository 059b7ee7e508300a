/*
 * Shows one tutorial step at a time and tells TutorialManager when a step ends. The manager calls
 * SetTutorialState, which opens the overlay if needed and may start a time-out; that time-out or
 * the step's own button calls SetNextTutorials, which leads back here with the next step or closes
 * the overlay. Hiding only covers the content up, while DestroyTutorials removes it and empties
 * the step list.
 */
#include "game/ui/tutorial_screen.h"

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/player_object.h"
#include "game/input/touch_script.h"
#include "game/ui/tutorial_manager.h"

namespace game {

void TutorialScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
    states.clear();
    gameObject().GetComponentsInChildren<TutorialState>(states, true);
    for (size_t k = 0; k < states.size(); ++k) {
        // InitState gets a number counted from 1, while tutIndex in SetTutorialState is counted
        // from 0.
        states[k]->InitState(int(k) + 1);
        states[k]->DisableAll();
    }
}

void TutorialScreen::SetTutorialState(int _currStateId) {
    if (!isUpdateInput) InitScreen();
    for (TutorialState* s : states) s->DisableAll();
    // An index outside the list leaves every step hidden and currState as it was; after
    // DestroyTutorials the list is empty, so any index ends here.
    if (_currStateId < 0 || _currStateId >= int(states.size())) return;
    currState = states[size_t(_currStateId)];
    currState->tutIndex = _currStateId;
    currState->ShowAll();
    if (inputBlocker) inputBlocker->SetActive(currState->buttonObj != nullptr);
    // One pending time-out at most, and only for the step on show.
    CancelCall("OnTutTimeOut");
    // A tutTime of zero means the step has no time limit and waits for an action.
    if (currState->tutTime != 0.0f) CallLater("OnTutTimeOut", currState->tutTime, [this] { OnTutTimeOut(); });
}

void TutorialScreen::SetHandPos(engine::Transform* _trans) {
    if (!currState || currState->handArray.empty() || !_trans) return;
    engine::GameObject* container = currState->handArray[0];
    if (!container || container->transform().ChildCount() == 0) return;
    const engine::Camera* cam = engine::Camera::Main();
    const auto* rt = container->GetComponent<engine::RectTransform>();
    if (!cam || !rt) return;
    const glm::vec3 v = cam->WorldToViewportPoint(_trans->Position());
    const engine::Rect r = rt->CanvasRect();
    auto* hand = container->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    if (!hand) return;
    // Viewport coordinates run from 0 to 1, so subtracting 0.5 measures from the canvas centre: x
    // = 0.75 on a canvas 1000 wide gives 250.
    hand->anchoredPosition = {(v.x - 0.5f) * r.w, (v.y - 0.5f) * r.h};

    // The hand marks the seat; a baby sits higher on a chair than on the mat, so the pointer is
    // placed from the baby's own head, just under its chin.
    const auto* baby = _trans->gameObject().GetComponent<PlayerObject>();
    // Without a baby or a pointer the hand keeps the position just set; only the finer placement
    // is skipped.
    if (!baby || !baby->thisBodyRenderer || hand->transform().ChildCount() == 0) return;
    auto* pointer = hand->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    if (!pointer) return;
    // Half the body's vertical world scale is the drop from the head position to the chin.
    const float radius = baby->thisBodyRenderer->transform().LossyScale().y * 0.5f;
    const glm::vec3 c = cam->WorldToViewportPoint(baby->HeadPosition() - glm::vec3(0, radius, 0));
    const glm::vec2 chin{(c.x - 0.5f) * r.w, (c.y - 0.5f) * r.h};
    // The pointer is a child of the hand, so the hand's offset is taken out first. With the chin
    // at y 120, the hand at 50 and a pointer 60 high, y is 120 - 50 - 30 - 4 = 36, which puts the
    // top of a centred pointer 4 units below the chin.
    pointer->anchoredPosition = chin - hand->anchoredPosition - glm::vec2(0, pointer->sizeDelta.y * 0.5f + kChinGap);
}

void TutorialScreen::DestroyTutorials() {
    if (!screenBaseObj) return;
    engine::GameObject* root = screenBaseObj;
    // The cached pointers are dropped before the content goes, so none is left dangling. The null
    // root also makes a second call return at once and turns the base class's show and hide into
    // no-ops.
    screenBaseObj = nullptr;
    CancelCall("OnTutTimeOut");
    states.clear();
    currState = nullptr;
    inputBlocker = nullptr;
    gameObject().scene().DestroyImmediate(root);
}

void TutorialScreen::OnTutTimeOut() {
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->SetNextTutorials();
}

void TutorialScreen::InitScreen() {
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void TutorialScreen::ExitScreen() {
    // Hiding keeps the step and its clock: a timed step hidden by "Back" or a lapsed need still
    // runs out and moves the tutorial on.
    StartRoutine(DelayedExitScreen());
}

void TutorialScreen::UpdateLoop() {
    if (engine::Input::BackKeyPressed()) ExitScreen();
}

engine::Routine TutorialScreen::DelayedExitScreen() {
    co_await engine::EndOfFrame{};
    // Cleared only after the wait, so the tap that closed the overlay does not also count as a tap
    // on the game in that frame.
    TouchScript::isPopupPresent = false;
    ScreenBase::ExitScreen();
}

void TutorialScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    if (_button->Name() == "Back") {
        ExitScreen();
    } else if (currState && _button == currState->buttonObj) {
        // Needed above all on the last step: closing the overlay leaves the clock running, so a
        // late time-out would advance the tutorial a second time.
        if (currState->tutTime != 0.0f) CancelCall("OnTutTimeOut");
        currState->DisableAll();
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->SetNextTutorials();
    }
}

} // namespace game
