/*
 * Answers each payment with sparkles, a label and, on landing, a new day total. OnStart subscribes
 * ShowPay to the day manager's onActorPaid; ShowPay then takes a label from the pool and gives it
 * a callback that adds the pay to DayTotal.
 */
#include "game/world/pay_labels.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/core/day_stage.h"
#include "game/core/player_object.h"
#include "game/world/day_total.h"
#include "game/world/particle_manager.h"
#include "game/world/target_time_ui_pool.h"

namespace game {

void PayLabels::OnStart() {
    if (DayStage* day = DayStage::Instance()) day->onActorPaid.Add(this, &PayLabels::ShowPay);
    else engine::Log::Warning("crowd: no day manager, so no pay labels");
}

void PayLabels::ShowPay(PlayerObject* actor) {
    if (!actor) return;
    const engine::Transform* head = actor->thisBodyRenderer ? &actor->thisBodyRenderer->transform() : &actor->transform();
    if (ParticleManager* fx = ParticleManager::instance()) fx->PlayRepairParticle(head->Position());
    // The day's running total counts the pay when its label lands there.
    DayTotal* total = gameObject().scene().FindObjectOfTypeIncludingInactive<DayTotal>();
    // Read now and copied into the callback, so the amount added later does not depend on the
    // actor.
    const engine::Credit pay = actor->GetCredit();
    // The callback may run well after this call, so it holds a weak life token beside the raw
    // pointer and leaves the pointer alone once the token has expired.
    auto count = [total, life = total ? total->LifeToken() : std::weak_ptr<const int>{}, pay] {
        if (total && !life.expired()) total->Add(pay);
    };
    TargetTimeUIPool* pool = TargetTimeUIPool::instance();
    TargetTimeUI* label = pool ? pool->GetInstance(glm::vec3(0.0f)) : nullptr;
    // With no label to carry the pay, the total counts it at once; otherwise it would miss this
    // baby.
    if (!label) {
        count();
        return;
    }
    label->Init(head->Position() + overHead, pay);
    label->LandOn(total ? total->GetComponent<engine::RectTransform>() : nullptr, count);
    ++shownCount;
}

} // namespace game
