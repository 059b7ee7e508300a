/*
 * Switches the tutorial layer and its two steps on and off, and plays the hand demonstration as a
 * routine that ends by hiding the layer. Missing step objects are tolerated, so a screen may have
 * fewer than two.
 */
#include "game/minigames/minigame_screen.h"

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace game {

void MiniGameScreen::InitScreen() {
    ScreenBase::InitScreen();
    if (tutorialBase) tutorialBase->SetActive(false);
}

void MiniGameScreen::ShowTutorial() {
    if (tutorialBase) tutorialBase->SetActive(true);
}

void MiniGameScreen::HideTutorial() {
    if (tutorialBase) tutorialBase->SetActive(false);
}

void TutorialHandScreen::HideTutorial() {
    MiniGameScreen::HideTutorial();
    // Stops a running hand demonstration, which would otherwise go on to show step two after the
    // layer was hidden.
    StopAllRoutines();
}

void TutorialHandScreen::ShowStepOne() {
    if (tutorialObjs.size() > 0) tutorialObjs[0]->SetActive(true);
    if (tutorialObjs.size() > 1) tutorialObjs[1]->SetActive(false);
}

void TutorialHandScreen::ShowStepTwo() {
    if (tutorialObjs.size() > 0) tutorialObjs[0]->SetActive(false);
    if (tutorialObjs.size() > 1) tutorialObjs[1]->SetActive(true);
}

bool TutorialHandScreen::StepTwoShown() const { return tutorialObjs.size() > 1 && tutorialObjs[1]->ActiveSelf(); }

engine::Routine TutorialHandScreen::ShowUpTutorialHand() {
    if (tutorialObjs.size() < 2 || !handTrans || handPos.size() < 2) co_return;
    tutorialObjs[0]->SetActive(false);
    co_await engine::Seconds{0.5f};
    tutorialObjs[1]->SetActive(true);
    handTrans->anchoredPosition = handPos[0]->anchoredPosition;
    // The hand starts on station 0, so the first target is 1. Each wait of 1 s outlasts the 0.75 s
    // move, leaving a 0.25 s rest before the next.
    int t = 1;
    for (int i = 0;;) {
        engine::Tweens::MoveAnchored(handTrans, handPos[size_t(t)]->anchoredPosition, kHandMoveSeconds);
        co_await engine::Seconds{kHandWaitSeconds};
        if (++i > 2) break;
        t = 1 - t;
    }
    HideTutorial();
}

} // namespace game
