// game/minigames/minigame_manager.h — turns a chosen care action into a played mini-game and
// hands the outcome back to the day: Act_StartMiniGame selects the game of that type (or the
// forced type), Act_EndMiniGame becomes Act_ResumeDay(type, isCorrectPlay), and every day
// count-up resets the games' played-today flags.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "game/core/game_types.h"

#include <vector>

namespace game {

class MinigameBase;

class MinigameManager : public engine::Component, public engine::SingleInstance<MinigameManager> {
public:
    bool forceSetMiniGame = false;                        // scene data: off for normal play
    MiniGameType forceMiniGameType = MiniGameType::Empty;  // scene data
    bool isFirstMiniGame = false;                         // scene data
    std::vector<MinigameBase*> allMinigameBase;           // scene data: one game per care type
    std::vector<MinigameBase*> selectMiniGameList;        // nothing fills it; for scene bindings

    void OnStart() override;
    void StartMiniGame(MiniGameType _type);
    void EndMiniGame(MiniGameType _type, int locId, bool _isCorrectPlay, int _playCount);
    void OnDayCountUp();
    // For scene bindings: the first call selects the spoon game while isFirstMiniGame holds.
    void OnMiniGameSelect(int index);
    // The game of a type, or null.
    MinigameBase* GameOf(MiniGameType type) const;
};

} // namespace game
