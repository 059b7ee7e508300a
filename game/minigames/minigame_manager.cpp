/*
 * Listens to the day's events and drives the registered games. A start event selects the matching
 * game and hides the banner; the end event brings the banner back and lets the day resume.
 * OnMiniGameSelect is a second way in, by list index, which leaves the banner alone.
 */
#include "game/minigames/minigame_manager.h"

#include "game/core/event_broker.h"
#include "game/minigames/day_links.h"
#include "game/minigames/minigame_base.h"

namespace game {

void MinigameManager::OnStart() {
    Register(this);
    EventBroker::Act_StartMiniGame.Add(this, &MinigameManager::StartMiniGame);
    EventBroker::Act_EndMiniGame.Add(this, &MinigameManager::EndMiniGame);
    EventBroker::Act_DayCountUp.Add(this, &MinigameManager::OnDayCountUp);
}

void MinigameManager::StartMiniGame(MiniGameType _type) {
    const MiniGameType wanted = forceSetMiniGame ? forceMiniGameType : _type;
    // The loop does not stop at a match, so two entries of the same type would both be selected;
    // the list needs one game per type.
    for (MinigameBase* game : allMinigameBase)
        if (game && game->thisType == wanted) game->OnSelect();
    day_links::SetBanner(false);
}

void MinigameManager::EndMiniGame(MiniGameType _type, int locId, bool _isCorrectPlay, int _playCount) {
    (void)locId;
    (void)_playCount;
    // The banner returns before the resume event, so whatever the listeners do to it comes last
    // and stands.
    day_links::SetBanner(true);
    EventBroker::CallAct_ResumeDay(_type, _isCorrectPlay);
}

void MinigameManager::OnDayCountUp() {
    for (MinigameBase* game : allMinigameBase)
        if (game) game->ResetGame();
}

void MinigameManager::OnMiniGameSelect(int index) {
    if (isFirstMiniGame) {
        // While the flag holds, the index is ignored; clearing it sends later calls through the
        // list.
        for (MinigameBase* game : allMinigameBase)
            if (game && game->thisType == MiniGameType::SpoonFeeding) game->OnSelect();
        isFirstMiniGame = false;
        return;
    }
    if (index >= 0 && index < int(selectMiniGameList.size()) && selectMiniGameList[size_t(index)])
        selectMiniGameList[size_t(index)]->OnSelect();
}

MinigameBase* MinigameManager::GameOf(MiniGameType type) const {
    for (MinigameBase* game : allMinigameBase)
        if (game && game->thisType == type) return game;
    return nullptr;
}

} // namespace game
