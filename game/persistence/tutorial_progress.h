// game/persistence/tutorial_progress.h — the tutorial's saved step as the save store sets it at
// start-up. TutorialManager is the one holder; the store, a floor below it, reaches it through
// TutorialProgress::Instance() without knowing it.
#pragma once
#include "engine/core/single_instance.h"

namespace game {

class TutorialProgress : public engine::SingleInstance<TutorialProgress> {
public:
    int currState = 0;         // the saved step, loaded by the save store at start-up

protected:
    TutorialProgress() = default;
    virtual ~TutorialProgress() = default;
};

} // namespace game
