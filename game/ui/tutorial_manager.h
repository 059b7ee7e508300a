// game/ui/tutorial_manager.h — the first-day tutorial: step 0 points a hand at the first baby in
// need, step 1 shows while the action menu is open, and picking an action ends it for good. The
// step is saved after every advance, so a tutorial left half done starts again from step 0 at
// the next day start; once it is done the overlay's content is destroyed (once).
// Driven by the day manager's five moments; shows its steps through TutorialScreen.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "game/persistence/tutorial_progress.h"

namespace game {

class TutorialManager : public engine::Component, public engine::SingleInstance<TutorialManager>, public TutorialProgress {
public:
    using engine::SingleInstance<TutorialManager>::Instance;
    using engine::SingleInstance<TutorialManager>::HasInstance;

    bool isDestroyed = false;  // the overlay's content is gone (done at most once)

    void OnCreate() override {
        engine::SingleInstance<TutorialManager>::Register(this);
        engine::SingleInstance<TutorialProgress>::Register(this);
    }
    // Each day start, after the actors are placed: runs the tutorial while its step is 0 or 1.
    void InitTutorialManager();
    // Right after a need is raised (while running): shows the current step.
    void SetCurrTutorials();
    // A tap on the needy baby, an action picked, or a timed step's end: the next step, saved.
    void SetNextTutorials();
    // A lapsed need: hides the overlay; the next need shows the same step.
    void HideTutorials();
};

} // namespace game
