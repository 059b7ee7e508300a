// game/ui/tutorial_screen.h — the first-day tutorial overlay: one TutorialState per step below
// the screen, in step order (step k is entry k), a hand the day manager points at the needy
// baby (its pointer, the hand's first child, points up at the baby's face from under the chin, so
// the face shows and the pointer lies on the baby's body, on a chair or on the mat), an input blocker shown while a step has a button of its own, and "Back", which hides the
// overlay without ending the tutorial. Closing waits for the end of the frame, then lets touches
// through. Driven by TutorialManager; the content root is destroyed once the tutorial is done.
#pragma once
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"
#include "game/ui/tutorial_state.h"

#include <vector>

namespace engine { class Transform; }

namespace game {

class TutorialScreen : public ScreenBase, public engine::SingleInstance<TutorialScreen> {
public:
    engine::GameObject* inputBlocker = nullptr;  // scene data
    std::vector<TutorialState*> states;          // every step below the screen, found at creation
    TutorialState* currState = nullptr;          // the step shown now

    static TutorialScreen* instance() { return Instance(); }

    void OnCreate() override;
    // Shows step `_currStateId` alone, opening the overlay when it is closed.
    void SetTutorialState(int _currStateId);
    // Puts the current step's hand over `_trans` as the main camera sees it.
    void SetHandPos(engine::Transform* _trans);
    // Destroys the content root at once; the overlay shows nothing from then on.
    void DestroyTutorials();
    void OnTutTimeOut();

    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    // The device's back key hides the overlay as "Back" does.
    void UpdateLoop() override;
    void ButtonClick(engine::Button* _button) override;

    static constexpr float kChinGap = 4.0f;  // canvas units between the pointer's top and the chin

private:
    engine::Routine DelayedExitScreen();
};

} // namespace game
