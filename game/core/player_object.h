// game/core/player_object.h — a baby actor of the day. For now it carries the day's result that
// the level-up cycle totals (whether its care was played correctly and what it was paid).
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "game/core/baby_def.h"

namespace game {

class PlayerObject : public engine::Component {
public:
    BabyDef* thisDef = nullptr;
    bool isCorrectPlay = false;
    engine::Credit finalCredit = 0;
};

// The caretaker of the nursery; shows the mood of the day's end.
class CaretakerChar : public engine::Component {
public:
    enum class Mood { None, Happy, Sad };
    Mood lastMood = Mood::None;
    void SetHappySad(bool isHappy) { lastMood = isHappy ? Mood::Happy : Mood::Sad; }
};

} // namespace game
