// game/day/day_manager.h — runs one day in the nursery: seats the babies picked on the board on
// shuffled seats, gives one waiting baby a need after a short pause, opens the action menu when
// the needy baby is tapped, pays or retries when the mini-game hands back, and closes the day
// when nobody is left waiting. The floors below see the day as its DayStage.
//
// Timers (delayed calls by name, never withdrawn): "SetRandomBehaviour" 1-2 s after the day
// starts or a need is met, 3-5 s after a need lapsed; "OnActionTimeOut" 5 s after a need is
// raised. Each time-out carries the number of the need that scheduled it and does nothing once
// that need is closed, so a late one can neither take away the next need nor end a day twice.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/single_instance.h"
#include "game/core/baby_def.h"
#include "game/core/day_stage.h"
#include "game/core/game_types.h"

#include <vector>

namespace game {

class PlayerObject;
class CaretakerChar;

class DayManager : public engine::Component, public engine::SingleInstance<DayManager>, public DayStage {
public:
    using engine::SingleInstance<DayManager>::Instance;
    using engine::SingleInstance<DayManager>::HasInstance;

    static constexpr float kNeedTimeout = 5.0f;
    // The close-up of a tapped baby keeps every nearer baby's head out of a view this much
    // wider than the camera's, so no head fills the view or sits under the menu.
    static constexpr float kCloseUpViewMargin = 1.15f;
    static constexpr float kHeadRadius = 0.25f;  // from a head's middle to its crown, bonnet included

    // Where the camera glides for the close-up of the baby at `baby` (its seat), from `camera`:
    // 60 % of the way, raised in steps of 0.1 while another baby's head (`others`) nearer than
    // the baby would be in view, turned as the glide turns (from `camera` toward the point one
    // unit above the baby; a view of `fovDegrees` high and `aspect` wide over high).
    static glm::vec3 CloseUpPosition(glm::vec3 camera, glm::vec3 baby, const std::vector<glm::vec3>& others,
                                     float fovDegrees, float aspect);

    int miniGameCount = 0;
    engine::Transform* mainCamPos = nullptr;     // scene data: the day view
    engine::Transform* dayEndCamPos = nullptr;   // scene data: the day's end view
    engine::GameObject* dayEndProps = nullptr;   // scene data
    CaretakerChar* caretaker = nullptr;          // scene data
    engine::GameObject* dayProps = nullptr;      // scene data
    std::vector<engine::Transform*> actorPosArray;  // scene data: the seats, reshuffled every day
    engine::GameObject* setBG = nullptr;         // scene data: the nursery set

    void OnStart() override;

    void OnStartDay(std::vector<BabyDef*> selectedBabies);
    void OnResumeDay(MiniGameType _type, bool _isCorrectPlay);
    void OnDayCountUp();
    void OnActorTap(PlayerObject* _actor, bool isRetry) override;
    void OnActionClick(MiniGameType _type);
    void SetRandomBehaviour();
    // `need` is the number of the need that scheduled this time-out.
    void OnActionTimeOut(unsigned need);

    // The number of the open need (0: none open).
    unsigned OpenNeed() const { return openNeed_; }

private:
    void ScheduleNextNeed(int minSeconds, int maxSecondsExcluded);
    unsigned needCount_ = 0;
    unsigned openNeed_ = 0;
};

} // namespace game
