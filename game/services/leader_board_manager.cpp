/*
 * Creates the adapter at start and passes calls on to it, so requests made before then are quietly
 * dropped. Reading the best scores bypasses the adapter and asks the games service directly, using
 * the manager's own identifiers.
 */
#include "game/services/leader_board_manager.h"

#include "engine/services/games_service.h"
#include "game/services/android_leaderboard_adapter.h"

namespace game {

void LeaderBoardManager::OnStart() {
    leaderBoardManager = this;
    // The adapter receives a copy of the identifiers, so they must be set before start; later
    // changes would reach BestScores but not uploads.
    _iLeaderBoard = std::make_unique<AndroidLeaderboardAdapter>(leaderboardIds, LifeToken());
    _iLeaderBoard->InitUser();
}

void LeaderBoardManager::OnDestroy() {
    // Clears the shared pointer only if it is still this manager's, so a replacement that has
    // already started stays reachable.
    if (leaderBoardManager == this) leaderBoardManager = nullptr;
}

void LeaderBoardManager::AuthenticateUser() {
    if (_iLeaderBoard) _iLeaderBoard->AuthenticateUser();
}

void LeaderBoardManager::ShowleaderBoard(int _leaderBoardID) {
    if (!_iLeaderBoard) return;
    if (_iLeaderBoard->isUserAuthenticated()) _iLeaderBoard->ShowLeaderBoard(_leaderBoardID);
    else _iLeaderBoard->AuthenticateUser();
}

void LeaderBoardManager::UploadScore(int64_t _score, int _leaderBoardID) {
    if (_iLeaderBoard) _iLeaderBoard->UploadScore(_score, _leaderBoardID);
}

std::vector<int64_t> LeaderBoardManager::BestScores(int _leaderBoardID) const {
    if (_leaderBoardID < 0 || _leaderBoardID >= int(leaderboardIds.size())) return {};
    return engine::GamesService::BestScores(leaderboardIds[size_t(_leaderBoardID)]);
}

} // namespace game
