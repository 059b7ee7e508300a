/*
 * Sets up one tutorial step and switches its object on and off; InitState has to run first,
 * because only there does a step without a tutGameObject fall back to the component's own object.
 */
#include "game/ui/tutorial_state.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game {

void TutorialState::InitState(int index) {
    tutIndex = index;
    if (!tutGameObject) tutGameObject = &gameObject();
    std::vector<engine::Button*> buttons;
    gameObject().GetComponentsInChildren<engine::Button>(buttons, true);
    buttonObj = buttons.empty() ? nullptr : buttons.front();
}

void TutorialState::ShowAll() {
    if (tutGameObject) tutGameObject->SetActive(true);
}

void TutorialState::DisableAll() {
    if (tutGameObject) tutGameObject->SetActive(false);
}

} // namespace game
