#include "game/world/day_total.h"

#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "game/core/day_stage.h"
#include "game/core/number_handler.h"
#include "game/core/player_object.h"

#include <algorithm>

namespace game {

void DayTotal::OnStart() {
    if (DayStage* day = DayStage::Instance()) day->onActorPaid.Add(this, &DayTotal::OnPaid);
    Show();
}

void DayTotal::OnPaid(PlayerObject* actor) {
    if (actor) arriving_.emplace_back(countDelay, actor->GetCredit());
}

void DayTotal::OnUpdate() {
    const DayStage* day = DayStage::Instance();
    // A new day (its babies not seated yet) starts from nothing.
    if (day && day->allActors.empty() && (shown_ != 0 || !arriving_.empty())) {
        shown_ = 0;
        arriving_.clear();
        Show();
        return;
    }
    bool changed = false;
    for (auto& [left, amount] : arriving_) {
        left -= engine::Time::DeltaTime();
        if (left <= 0) {
            shown_ += amount;
            changed = true;
        }
    }
    std::erase_if(arriving_, [](const auto& a) { return a.first <= 0; });
    if (changed) Show();
}

void DayTotal::Show() {
    if (totalText) totalText->SetText("Today: " + NumberHandler::GetString(shown_) + "$");
}

} // namespace game
