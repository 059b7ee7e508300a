/*
 * Moves the tutorial through its steps and keeps GlobalClass::isTutorialActive in line with them.
 * Steps 0 and 1 are shown by the overlay, and any higher value means done. InitTutorialManager has
 * to settle the step first, since SetCurrTutorials shows whatever currState holds.
 */
#include "game/ui/tutorial_manager.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "game/core/global_class.h"
#include "game/persistence/local_data_manager.h"
#include "game/ui/tutorial_screen.h"

namespace game {

void TutorialManager::InitTutorialManager() {
    GlobalClass::isTutorialActive = false;
    if (currState <= 1) {
        GlobalClass::isTutorialActive = true;
        currState = 0;
    }
    // Unused assets are released after the overlay's content is destroyed, so what only that
    // content used can go too.
    if (!GlobalClass::isTutorialActive && !isDestroyed) {
        isDestroyed = true;
        if (TutorialScreen* overlay = TutorialScreen::instance()) overlay->DestroyTutorials();
        engine::Assets::ReleaseUnused();
    }
}

void TutorialManager::SetCurrTutorials() {
    TutorialScreen* overlay = TutorialScreen::instance();
    if (currState > 1) {
        GlobalClass::isTutorialActive = false;
        if (overlay) overlay->ExitScreen();
    } else if (overlay) {
        overlay->SetTutorialState(currState);
    }
}

void TutorialManager::SetNextTutorials() {
    currState += 1;
    engine::Log::Info("tutorial complete | next State : " + std::to_string(currState));
    // Saved before the next step is shown. From step 0 this stores 1 and shows step 1; from step 1
    // it stores 2 and the overlay closes.
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveTutorialState(currState);
    SetCurrTutorials();
    if (currState == 2) {
        GlobalClass::isTutorialActive = false;
        if (TutorialScreen* overlay = TutorialScreen::instance()) overlay->ExitScreen();
    }
}

void TutorialManager::HideTutorials() {
    if (TutorialScreen* overlay = TutorialScreen::instance()) overlay->ExitScreen();
}

} // namespace game
