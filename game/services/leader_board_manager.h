// game/services/leader_board_manager.h — signs the player in to the games service when first
// started and forwards score uploads and leaderboard requests to its adapter. The day's pay is
// reported to leaderboard 0, the player's best days.
#pragma once
#include "engine/core/component.h"
#include "game/services/i_leader_board.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class LeaderBoardManager : public engine::Component {
public:
    static constexpr int kBestDaysBoard = 0;

    std::array<std::string, 4> leaderboardIds;  // deployment settings, given to the adapter

    // Empty until the component has started (no scene search).
    static LeaderBoardManager* GetInstance() { return leaderBoardManager; }

    void OnStart() override;
    void OnDestroy() override;

    void AuthenticateUser();
    void ShowleaderBoard(int _leaderBoardID);
    void UploadScore(int64_t _score, int _leaderBoardID);
    // The kept scores of a board, best first.
    std::vector<int64_t> BestScores(int _leaderBoardID) const;

private:
    static inline LeaderBoardManager* leaderBoardManager = nullptr;
    std::unique_ptr<ILeaderBoard> _iLeaderBoard;
};

} // namespace game
