/*
 * Empties the six static events one by one; a new event needs its own line here.
 */
#include "game/core/event_broker.h"

namespace game {

void EventBroker::ClearAll() {
    Act_StartClassifieds.Clear();
    Act_StartDay.Clear();
    Act_ResumeDay.Clear();
    Act_StartMiniGame.Clear();
    Act_EndMiniGame.Clear();
    Act_DayCountUp.Clear();
}

} // namespace game
