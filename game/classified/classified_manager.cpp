/*
 * Hides the board and its question settings at creation, then waits for the start event. That
 * event shows the board's root and passes the screen the day count and the pick limit.
 */
#include "game/classified/classified_manager.h"

#include "game/classified/classified_screen.h"
#include "game/classified/question_setting.h"
#include "game/core/event_broker.h"

#include <algorithm>

namespace game {

void ClassifiedManager::OnCreate() {
    Register(this);
    EventBroker::Act_StartClassifieds.Add(this, &ClassifiedManager::StartClassified);
    for (QuestionSetting* s : settingsArray)
        if (s) s->SetStatus(false);
    if (thisBase) thisBase->SetActive(false);
}

// Day counts 0 and 1 both give 1, 3 gives 3, and 7 is cut to 4.
int ClassifiedManager::AllowanceFor(int dayCount) { return std::clamp(dayCount, 1, 4); }

void ClassifiedManager::StartClassified(int dayCount) {
    if (thisBase) thisBase->SetActive(true);
    const int maxSelectCount = AllowanceFor(dayCount);
    if (ClassifiedScreen* screen = ClassifiedScreen::Instance()) screen->ShowClassified(dayCount, maxSelectCount);
}

} // namespace game
