// game/ui/tutorial_state.h — one step of the first-day tutorial overlay: the object shown while
// the step is current, its pointing hands and, when it has one, its own button (an input blocker
// then covers the rest of the screen). A step with a time advances the tutorial by itself.
// Relies on the scene tree only; TutorialScreen collects the steps below it at creation.
#pragma once
#include "engine/core/component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class TutorialState : public engine::Component {
public:
    int tutIndex = 0;
    float tutTime = 0.0f;                         // scene data, seconds: advance by itself after this (0: never)
    engine::GameObject* tutGameObject = nullptr;  // scene data; empty: the step's own object
    std::vector<engine::GameObject*> handArray;   // scene data; entry 0: the hand container placed over the baby
    engine::Button* buttonObj = nullptr;          // the first button below the step, hidden ones too; may be absent

    virtual void InitState(int index);
    virtual void ShowAll();
    virtual void DisableAll();
};

} // namespace game
