/*
 * Turns sign-in and score uploads into games-service calls whose answers end in a log line. Each
 * callback captures the adapter along with its own copy of the life token, and tests the token
 * before it touches the adapter. No answer is stored, so a failed upload is logged and not
 * repeated.
 */
#include "game/services/android_leaderboard_adapter.h"

#include "engine/core/log.h"
#include "engine/services/games_service.h"
#include "game/persistence/local_data_manager.h"

#include <cassert>

namespace game {

void AndroidLeaderboardAdapter::AuthenticateUser() {
    engine::GamesService::SignIn(LocalDataManager::PlayerName(), [this, life = life_](bool ok) {
        if (!life.expired()) ProcessAuthentication(ok);
    });
}

void AndroidLeaderboardAdapter::ProcessAuthentication(bool success) {
    if (success) engine::Log::Info("User Authenticated : " + engine::GamesService::UserName());
    else engine::Log::Info("Failed to authenticate");
}

void AndroidLeaderboardAdapter::UploadScore(int64_t _score, int _leaderBoardID) {
    assert(_leaderBoardID >= 0 && _leaderBoardID < int(leaderboardID.size()) && "leaderboards run from 0 to 3");
    // Repeats the assert's test because builds with NDEBUG drop the assert: board 4 or -1 then
    // sends nothing instead of indexing outside the four identifiers.
    if (_leaderBoardID < 0 || _leaderBoardID >= int(leaderboardID.size())) return;
    const std::string& board = leaderboardID[size_t(_leaderBoardID)];
    engine::Log::Info("Reporting score " + std::to_string(_score) + " on leaderboard " + board);
    engine::GamesService::ReportScore(_score, board, [this, life = life_](bool ok) {
        if (!life.expired()) OnScoreReported(ok);
    });
}

void AndroidLeaderboardAdapter::OnScoreReported(bool success) {
    engine::Log::Info(success ? "Reported score successfully" : "Failed to report score");
}

} // namespace game
