// game/ui/tutorial_manager.h — the first-day tutorial's state holder. For now it keeps the saved
// tutorial state that the save store loads into it; the guided steps come with the tutorial work.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

namespace game {

class TutorialManager : public engine::Component, public engine::SingleInstance<TutorialManager> {
public:
    int currState = 0;
    void OnCreate() override { Register(this); }
};

} // namespace game
