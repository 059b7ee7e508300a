// game/world/day_total.h — "Today: <total>" on the day view: the pay of the babies cared for
// today, counted up as each baby's "+42$" label lands in it (PayLabels flies the label here and
// calls Add on landing), so a player sees where the pay goes before the day's end pays it out.
// Relies on DayStage for the day's actors; the day's end and the level-up keep paying as before.
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"

namespace engine { class Text; }

namespace game {

class DayTotal : public engine::Component {
public:
    engine::Text* totalText = nullptr;  // scene data

    void OnStart() override;
    void OnUpdate() override;  // a new day (its babies not seated yet) starts from nothing
    void Add(const engine::Credit& amount);
    const engine::Credit& Shown() const { return shown_; }

private:
    void Show();
    engine::Credit shown_ = 0;
};

} // namespace game
