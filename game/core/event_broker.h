// game/core/event_broker.h — the six events that carry the day cycle: classifieds -> day ->
// mini-games -> day -> next day. Raised and handled synchronously on the main thread.
#pragma once
#include "engine/core/event.h"
#include "game/core/baby_def.h"
#include "game/core/game_types.h"

#include <vector>

namespace game {

class EventBroker {
public:
    static inline engine::Event<int> Act_StartClassifieds;
    static inline engine::Event<std::vector<BabyDef*>> Act_StartDay;
    static inline engine::Event<MiniGameType, bool> Act_ResumeDay;
    static inline engine::Event<MiniGameType> Act_StartMiniGame;
    static inline engine::Event<MiniGameType, int, bool, int> Act_EndMiniGame;
    static inline engine::Event<> Act_DayCountUp;

    static void CallAct_StartClassifieds(int _day) { Act_StartClassifieds.Raise(_day); }
    static void CallAct_StartDay(std::vector<BabyDef*> selectedBabies) { Act_StartDay.Raise(std::move(selectedBabies)); }
    static void CallAct_ResumeDay(MiniGameType _type, bool _isCorrect) { Act_ResumeDay.Raise(_type, _isCorrect); }
    static void CallAct_StartMiniGame(MiniGameType _type) { Act_StartMiniGame.Raise(_type); }
    static void CallAct_EndMiniGame(MiniGameType _type, int locId, bool _isCorrectPlay, int _playCount) {
        Act_EndMiniGame.Raise(_type, locId, _isCorrectPlay, _playCount);
    }
    static void CallAct_DayCountUp() { Act_DayCountUp.Raise(); }

    // Drops every listener (a scene reload builds them again; tests start clean).
    static void ClearAll();
};

} // namespace game
