// game/core/day_screen.h — the day screen over the nursery. For now it offers what pop-ups use:
// its open flag (the input gate) and hiding / showing its gameplay buttons; the action menu
// comes with the day screen work.
#pragma once
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"

#include <vector>

namespace game {

class DayScreen : public ScreenBase, public engine::SingleInstance<DayScreen> {
public:
    std::vector<engine::GameObject*> gameplayButtons;  // scene data
    void OnCreate() override {
        ScreenBase::OnCreate();
        Register(this);
    }
    void HideButtonsPopUp() {
        for (auto* b : gameplayButtons) b->SetActive(false);
    }
    void ShowButton() {
        for (auto* b : gameplayButtons) b->SetActive(true);
    }
};

} // namespace game
