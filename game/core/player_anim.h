// game/core/player_anim.h — drives a baby's animation state machine: the pose family of its seat
// or mini-game, and an idle routine that asks for a random idle variant every 4 to 8 s. Requests
// set an integer parameter for one frame and put it back to -1 at the end of the frame, or fire
// a trigger; the animator glides between poses so a baby never snaps.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/core/game_types.h"

#include <string>
#include <string_view>

namespace engine { class Animator; }

namespace game {

class PlayerAnim : public engine::Component {
public:
    ActorAnimStates currAnimState = ActorAnimStates::Chair;
    bool isActorActive = false;
    int maxRandomValue = 0;
    std::string idleActionString;
    std::string clapCryActionString;
    engine::Animator* thisAnimator = nullptr;

    void OnCreate() override { thisAnimator = GetAnim(); }

    engine::Animator* GetAnim();
    void SetAnimState(ActorAnimStates _state);
    void ExitFromDayManager();
    engine::Routine SetActorEatMiss(bool isEat);
    engine::Routine SetActorCryClap(bool isCry);
    engine::Routine ActorIdleRoutine();
    engine::Routine OnDressSelect();
    engine::Routine OnDressUpComplete(int id);
    engine::Routine OnResponse(bool isYes);
    void OnTurnCharacter();
    void PlayGameEndAnim();

    void FireTrigger(std::string_view name);

private:
    void SetInt(std::string_view name, int value);
};

} // namespace game
