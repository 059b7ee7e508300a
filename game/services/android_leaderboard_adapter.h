// game/services/android_leaderboard_adapter.h — the leaderboard adapter over the games service:
// signs the player in under their name, reports scores and logs each outcome. Answers that
// arrive after its manager is gone are dropped.
#pragma once
#include "game/services/i_leader_board.h"

#include <array>
#include <memory>
#include <string>

namespace game {

class AndroidLeaderboardAdapter : public ILeaderBoard {
public:
    // `life` is the owning component's life token: answers are ignored once it has expired.
    AndroidLeaderboardAdapter(std::array<std::string, 4> ids, std::weak_ptr<const int> life)
        : leaderboardID(std::move(ids)), life_(std::move(life)) {}

    std::array<std::string, 4> leaderboardID;  // the service's identifiers of boards 0 to 3

    void InitUser() override { AuthenticateUser(); }
    void AuthenticateUser() override;
    bool isUserAuthenticated() override { return true; }
    void UploadScore(int64_t _score, int _leaderBoardID) override;
    void ShowLeaderBoard(int) override {}

private:
    void ProcessAuthentication(bool success);
    void OnScoreReported(bool success);  // shared by every upload
    std::weak_ptr<const int> life_;
};

} // namespace game
