// engine/services/games_service.h — the local games service. A desktop has no platform games
// service, so this layer keeps a service's shape (sign in the local player, read the user name,
// report a score to a leaderboard, each answered on a later frame) and keeps the reported scores
// in the save store: the best kKept of each leaderboard, under "games.<board>.best". It records
// what it was asked, for tests and tools. Main thread only.
//
//   GamesService::SignIn(playerName, [](bool ok) { ... });   // answered at the next Pump
//   GamesService::ReportScore(1200, "board-id", [](bool ok) { ... });
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GamesService {
public:
    static constexpr int kKept = 5;

    // Signs in under `playerName`; an empty or blank name fails.
    static void SignIn(std::string playerName, std::function<void(bool)> done);
    static bool IsSignedIn();
    static const std::string& UserName();   // empty until signed in
    // Keeps the score among the leaderboard's best; fails before a sign-in or without a board.
    static void ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done);
    // The leaderboard's kept scores, best first (read from the save store).
    static std::vector<int64_t> BestScores(const std::string& leaderboard);

    static void Pump();                      // delivers the answers of earlier calls
    static int SignIns();                    // sign-ins asked for
    static int ScoreReports();               // reports asked for
    static void Reset();                     // signed out, nothing pending, counts at zero
};

} // namespace engine
