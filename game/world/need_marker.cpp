/*
 * Looks for the baby in need each frame but touches the marker only when the answer differs from
 * shown_, the one it was last set for.
 */
#include "game/world/need_marker.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/day_stage.h"
#include "game/core/player_object.h"
#include "game/world/in_game_ui.h"

namespace game {

void NeedMarker::OnUpdate() {
    if (!marker) return;
    DayStage* day = DayStage::Instance();
    PlayerObject* needy = nullptr;
    // The loop has no break, so of several babies in action the last in activeActors gets the
    // marker. Outside the day screen needy stays null, which hides it.
    if (day && day->isInDayScreen)
        for (PlayerObject* a : day->activeActors)
            if (a && a->isInAction) needy = a;
    if (needy == shown_) return;
    shown_ = needy;
    if (!needy) {
        marker->HideMeter();
        return;
    }
    const engine::Transform* head = needy->thisBodyRenderer ? &needy->thisBodyRenderer->transform() : &needy->transform();
    marker->Init(head->Position() + overHead);
}

} // namespace game
