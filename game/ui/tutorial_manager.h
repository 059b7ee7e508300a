// game/ui/tutorial_manager.h — the first-day tutorial: step 0 points a hand at the first baby in
// need, step 1 shows while the action menu is open, and picking an action ends it for good. The
// step is saved after every advance, so a tutorial left half done starts again from step 0.
// A small form for the day loop: two plain steps with a hand and a caption, no character slides.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace game {

class TutorialManager : public engine::Component, public engine::SingleInstance<TutorialManager> {
public:
    int currState = 0;         // loaded by the save store
    bool isDestroyed = false;  // the overlay's content is gone (done at most once)

    void OnCreate() override { Register(this); }
    void InitTutorialManager();
    void SetCurrTutorials();
    void SetNextTutorials();
    void HideTutorials();
};

} // namespace game
