// game/world/day_total.h — "Today: <total>" on the day view: the pay of the babies cared for
// today, counted up as each baby's pay label finishes rising over its head, so a player sees
// where the "+42$" goes before the day's end pays it out. Relies on DayStage (onActorPaid and
// the day's actors); the day's end and the level-up keep paying as before.
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"

#include <utility>
#include <vector>

namespace engine { class Text; }

namespace game {

class PlayerObject;

class DayTotal : public engine::Component {
public:
    engine::Text* totalText = nullptr;  // scene data
    float countDelay = 1.2f;            // scene data: seconds a pay label takes to rise

    void OnStart() override;  // listens to the day
    void OnUpdate() override;
    const engine::Credit& Shown() const { return shown_; }

private:
    void OnPaid(PlayerObject* actor);
    void Show();
    engine::Credit shown_ = 0;
    std::vector<std::pair<float, engine::Credit>> arriving_;  // seconds left, amount
};

} // namespace game
