/*
 * Keeps a running sum and rewrites its label at start and after each change; the sum falls back to
 * zero once DayStage has no actors in allActors.
 */
#include "game/world/day_total.h"

#include "engine/ui/graphic.h"
#include "game/core/day_stage.h"
#include "game/core/number_handler.h"

namespace game {

void DayTotal::OnStart() { Show(); }

void DayTotal::Add(const engine::Credit& amount) {
    shown_ += amount;
    Show();
}

void DayTotal::OnUpdate() {
    const DayStage* day = DayStage::Instance();
    // The test for a non-zero sum lets the reset happen once; without it the text would be rebuilt
    // every frame while the list stays empty.
    if (day && day->allActors.empty() && shown_ != 0) {
        shown_ = 0;
        Show();
    }
}

void DayTotal::Show() {
    if (totalText) totalText->SetText("Today: " + NumberHandler::GetString(shown_) + "$");
}

} // namespace game
