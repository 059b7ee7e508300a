#include "game/world/pay_labels.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/day_stage.h"
#include "game/core/player_object.h"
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
    TargetTimeUIPool* pool = TargetTimeUIPool::instance();
    TargetTimeUI* label = pool ? pool->GetInstance(glm::vec3(0.0f)) : nullptr;
    if (!label) return;
    label->Init(head->Position() + overHead, actor->GetCredit());
    ++shownCount;
}

} // namespace game
