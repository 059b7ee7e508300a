// game/core/caretaker_char.h — the caretaker of the nursery: idles while the day runs and is
// happy or sad at its end, through the triggers "Idle", "Happy" and "Sad" of its animator.
#pragma once
#include "engine/core/component.h"

namespace engine { class Animator; }

namespace game {

class CaretakerChar : public engine::Component {
public:
    engine::Animator* thisAnim = nullptr;

    void OnStart() override;
    void SetIdle();
    void SetHappySad(bool isHappy);
};

} // namespace game
