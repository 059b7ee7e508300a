/*
 * Shows the day's interface: the one or two action menus for a tapped baby, and a reputation
 * button that drops in on a timer. DayManager calls SetUpDayScreen on each resume and
 * OnShowActionMenu on a tap; a chosen action goes back to it through ActionClick. The button's
 * endless routine runs beside all this and shares currRepBtnPos with OnCreate, which supplies its
 * horizontal place.
 */
#include "game/day/day_screen.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/economy/reputation_upgrade_screen.h"

#include <cmath>

namespace game {

const char* MiniGameTypeName(MiniGameType type) {
    switch (type) {
    case MiniGameType::Empty: return "Empty";
    case MiniGameType::ShakingToy: return "ShakingToy";
    case MiniGameType::SpoonFeeding: return "SpoonFeeding";
    case MiniGameType::RockingChair: return "RockingChair";
    case MiniGameType::BalloonBlow: return "BalloonBlow";
    }
    // Reached only by a value cast from outside the listed types.
    return "Empty";
}

void DayScreen::OnCreate() {
    ScreenBase::OnCreate();
    engine::SingleInstance<DayScreen>::Register(this);
    engine::SingleInstance<DayOverlay>::Register(this);
    // ExitScreen puts the screen back here.
    initPos = transform().localPosition;
    if (gameplay.repBtn) currRepBtnPos = {gameplay.repBtn->anchoredPosition.x, gameplay.repBtn->anchoredPosition.y, 0.0f};
}

// Hides both action menus, so on a retry it has to run before OnShowActionMenu; OnResumeDay keeps
// that order.
void DayScreen::SetUpDayScreen() {
    gameplay.ShowGameplay(true);
    if (wrongAction) wrongAction->gameObject().SetActive(false);
    if (correctAction) correctAction->gameObject().SetActive(false);
    InitScreen();
    // One drop cycle drives the button; a set-up while it runs keeps it.
    if (!repCycleRunning_) StartRoutine(RepBriefcaseDropRoutine());
}

void DayScreen::InitScreen() {
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void DayScreen::ExitScreen() {
    ScreenBase::ExitScreen();
    transform().localPosition = initPos;
}

void DayScreen::OnShowActionMenu(PlayerObject* _obj, bool isRetry) {
    if (!_obj || !correctAction) return;
    correctAction->gameObject().SetActive(true);
    // A coin toss picks the side of the correct menu, and the wrong one takes the other. With
    // m_ActionMenuPos.x at 200 and s at -1, correct sits at -200 and wrong at 200.
    const float s = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
    if (correctAction->thisRect) correctAction->thisRect->anchoredPosition = {s * m_ActionMenuPos.x, m_ActionMenuPos.y};
    correctAction->Setup(GetDefForType(_obj->actorIssueType));
    if (!wrongAction) return;
    // After a wrong action only the correct menu is offered.
    if (isRetry) {
        wrongAction->gameObject().SetActive(false);
        return;
    }
    wrongAction->gameObject().SetActive(true);
    if (wrongAction->thisRect) wrongAction->thisRect->anchoredPosition = {-s * m_ActionMenuPos.x, m_ActionMenuPos.y};
    wrongAction->Setup(FindUniqueMiniGameType(_obj->actorIssueType));
}

// Draws from 1 to 4 until the type differs from the baby's need, so the other three are equally
// likely: for need 2 the result is 1, 3 or 4.
const ActionMenuMiniGameDef* DayScreen::FindUniqueMiniGameType(MiniGameType _playerType) {
    MiniGameType t;
    do {
        t = MiniGameType(engine::Random::Range(1, 5));
    } while (t == _playerType);
    engine::Log::Info(std::string("Unique type : ") + MiniGameTypeName(t));
    return GetDefForType(t);
}

// Returns a pointer into miniGameDefArray, so it holds only while that array is unchanged. The
// first match wins, and a type with no entry gives null, which the callers pass on to Setup.
const ActionMenuMiniGameDef* DayScreen::GetDefForType(MiniGameType _type) const {
    for (const ActionMenuMiniGameDef& def : miniGameDefArray)
        if (def.thisType == _type) return &def;
    return nullptr;
}

// Both menus end up here, whether the choice is right or wrong.
void DayScreen::ActionClick(ActionMenuObject* _obj) {
    if (!_obj) return;
    if (DayManager* day = DayManager::Instance()) day->OnActionClick(_obj->thisType);
    ExitScreen();
}

engine::Routine DayScreen::RepBriefcaseDropRoutine() {
    // Never cleared in this routine, as the loop has no end; SetUpDayScreen reads it to avoid
    // starting a second cycle.
    repCycleRunning_ = true;
    while (true) {
        if (gameplay.repBtn) gameplay.repBtn->gameObject().SetActive(false);
        co_await engine::Seconds{30.0f};
        if (gameplay.repBtn) gameplay.repBtn->gameObject().SetActive(true);
        currRepBtnPos.y = 300.0f;
        if (gameplay.repBtn) gameplay.repBtn->anchoredPosition = {currRepBtnPos.x, 300.0f};
        // Falls from 300 to 150 in 150 physics steps of one unit. The height is kept in
        // currRepBtnPos, so the loop also ends when there is no button.
        while (currRepBtnPos.y > 150.0f) {
            currRepBtnPos.y -= 1.0f;
            if (gameplay.repBtn) gameplay.repBtn->anchoredPosition = {currRepBtnPos.x, currRepBtnPos.y};
            co_await engine::PhysicsStep{};
        }
        // The button rests for 5 s, then the top of the loop hides it for another 30.
        co_await engine::Seconds{5.0f};
    }
}

// Halves go to the even neighbour: 0.125 to two digits becomes 12.5, then 12, giving 0.12, while
// 0.375 gives 0.38.
float DayScreen::Round(float value, int digits) {
    const double scale = std::pow(10.0, double(digits));
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return float(std::nearbyint(double(value) * scale) / scale);
}

void DayScreen::ButtonTouchDown(engine::Button*) { isButtonTouchDown = true; }
void DayScreen::ButtonTouchUP(engine::Button*) { isButtonTouchDown = false; }

// Dispatches on the button's object name, so renaming a button in the scene disconnects it. The
// pointer must not be null.
void DayScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    isButtonTouchDown = false;
    const std::string& name = _button->Name();
    if (name == "Home") {
        ExitScreen();
    } else if (name == "UpgradeBtn") {
        gameplay.HideButtonsPopUp();
    } else if (name == "CloseUpgradePopUp") {
        gameplay.ShowButton();
    } else if (name == "RepBtn") {
        gameplay.HideButtonsPopUp();
        // Hides the button for this round only; the drop routine keeps running and shows it again
        // in its next cycle.
        if (gameplay.repBtn) gameplay.repBtn->gameObject().SetActive(false);
        if (ReputationUpgradeScreen* rep = ReputationUpgradeScreen::Instance()) rep->InitScreen();
    }
}

} // namespace game
