#include "game/core/player_anim.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"

namespace game {

engine::Animator* PlayerAnim::GetAnim() {
    if (!thisAnimator) thisAnimator = GetComponent<engine::Animator>();
    return thisAnimator;
}

void PlayerAnim::SetInt(std::string_view name, int value) {
    if (!name.empty() && GetAnim()) thisAnimator->SetInteger(name, value);
}

void PlayerAnim::FireTrigger(std::string_view name) {
    if (GetAnim()) thisAnimator->SetTrigger(name);
}

void PlayerAnim::SetAnimState(ActorAnimStates _state) {
    StopAllRoutines();
    // A horse request made while already riding is never used up; left standing it would put
    // the baby back on a horse that is not there once it is off it.
    if (currAnimState == ActorAnimStates::Horse && _state != ActorAnimStates::Horse && GetAnim())
        thisAnimator->ResetTrigger("SetPlayerHorse");
    currAnimState = _state;
    switch (_state) {
    case ActorAnimStates::Chair:
        idleActionString = "ChairAction";
        clapCryActionString = "ChairCryClap";
        SetInt("CharPose", 0);
        maxRandomValue = 3;
        break;
    case ActorAnimStates::Floor:
        idleActionString = "FloorAction";
        clapCryActionString = "FloorCryClap";
        SetInt("CharPose", 1);
        maxRandomValue = 1;
        break;
    case ActorAnimStates::Stand:
        idleActionString = "StandAction";
        clapCryActionString.clear();
        SetInt("CharPose", 2);
        maxRandomValue = 1;
        break;
    case ActorAnimStates::Horse:
        // The routine just stopped may not have put its pose request back yet; a pose request
        // left standing would pull the rider off the horse.
        SetInt("CharPose", -1);
        FireTrigger("SetPlayerHorse");
        return;  // no idle routine while riding
    }
    StartRoutine(ActorIdleRoutine());
}

void PlayerAnim::ExitFromDayManager() {
    isActorActive = false;
    StopAllRoutines();
}

engine::Routine PlayerAnim::ActorIdleRoutine() {
    // An actor made this frame has an animator that first evaluates next frame: the pose
    // request stays up until it has been seen.
    do {
        co_await engine::EndOfFrame{};
    } while (GetAnim() && !thisAnimator->HasStarted());
    SetInt("CharPose", -1);
    isActorActive = true;
    while (isActorActive) {
        co_await engine::Seconds{engine::Random::Range(4.0f, 8.0f)};
        SetInt(idleActionString, engine::Random::Range(0, maxRandomValue));
        co_await engine::EndOfFrame{};
        SetInt(idleActionString, -1);
    }
    co_await engine::Seconds{1.0f};
}

engine::Routine PlayerAnim::SetActorEatMiss(bool isEat) {
    if (isEat) {
        SetInt(clapCryActionString, 1);
        co_await engine::EndOfFrame{};
        SetInt(clapCryActionString, -1);
    } else {
        if (currAnimState == ActorAnimStates::Floor) FireTrigger("FloorNotEat");
        else if (currAnimState == ActorAnimStates::Chair) FireTrigger("ChairNotEat");
        co_await engine::EndOfFrame{};
    }
}

engine::Routine PlayerAnim::SetActorCryClap(bool isCry) {
    SetInt(clapCryActionString, isCry ? 0 : 1);
    co_await engine::EndOfFrame{};
    SetInt(clapCryActionString, -1);
}

engine::Routine PlayerAnim::OnDressSelect() {
    SetInt("DressPose", engine::Random::Range(0, 2));
    co_await engine::EndOfFrame{};
    SetInt("DressPose", -1);
}

engine::Routine PlayerAnim::OnDressUpComplete(int id) {
    SetInt("DressPose", id);
    co_await engine::EndOfFrame{};
    SetInt("DressPose", -1);
}

engine::Routine PlayerAnim::OnResponse(bool isYes) {
    SetInt(isYes ? "SayYes" : "SayNo", engine::Random::Range(0, 2));
    co_await engine::EndOfFrame{};
    SetInt("SayNo", -1);
    SetInt("SayYes", -1);
}

void PlayerAnim::OnTurnCharacter() { FireTrigger("Turn"); }

void PlayerAnim::PlayGameEndAnim() {
    if (GetAnim()) thisAnimator->SetLayerWeight(1, 0.0f);
    FireTrigger("GameFinish");
}

} // namespace game
