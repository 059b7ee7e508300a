// game/ui/tutorial_screen.h — the tutorial overlay: one TutorialState per step below the screen,
// in step order, a hand that points at the needy baby, and an input blocker shown while a step
// has a button of its own. Closing waits for the end of the frame, then lets touches through.
#pragma once
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"

#include <vector>

namespace game {

class TutorialState : public engine::Component {
public:
    int tutIndex = 0;
    float tutTime = 0.0f;                         // scene data: advance by itself after this (0: never)
    engine::GameObject* tutGameObject = nullptr;  // scene data; empty: the step's own object
    std::vector<engine::GameObject*> handArray;   // entry 0: the hand container over the baby
    engine::Button* buttonObj = nullptr;

    virtual void InitState(int index);
    virtual void ShowAll();
    virtual void DisableAll();
};

class TutorialScreen : public ScreenBase, public engine::SingleInstance<TutorialScreen> {
public:
    engine::GameObject* inputBlocker = nullptr;
    std::vector<TutorialState*> states;
    TutorialState* currState = nullptr;

    static TutorialScreen* instance() { return Instance(); }

    void OnCreate() override;
    void SetTutorialState(int _currStateId);
    void SetHandPos(engine::Transform* _trans);
    void DestroyTutorials();
    void OnTutTimeOut();

    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void ButtonClick(engine::Button* _button) override;

private:
    engine::Routine DelayedExitScreen();
};

} // namespace game
