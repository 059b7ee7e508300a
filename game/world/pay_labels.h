// game/world/pay_labels.h — a baby's pay rises over its head the moment its need is met, then
// flies into the day's running total ("Today: <total>", DayTotal), which counts it up as it
// lands: one floating label per payment, lent by the TargetTimeUIPool, which takes it back on
// landing (TargetTimeUI), with a burst of sparkles at the head (ParticleManager). With no total
// on screen the label just rises; with no label to lend the total counts the pay at once.
// Relies on DayStage::onActorPaid; the label's text form ("+42$") is the pooled labels' scene data.
#pragma once
#include "engine/core/component.h"

#include <glm/glm.hpp>

namespace game {

class PlayerObject;

class PayLabels : public engine::Component {
public:
    // scene data: from the baby's head (its "main_body", else its own position) to the point the
    // label follows; the label starts half a unit below that point.
    glm::vec3 overHead{0.0f, 0.75f, 0.0f};
    int shownCount = 0;  // labels raised since the scene was built

    void OnStart() override;  // listens to the day manager
    void ShowPay(PlayerObject* actor);
};

} // namespace game
