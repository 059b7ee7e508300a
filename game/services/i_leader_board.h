// game/services/i_leader_board.h — what the leaderboard manager asks of a games-service adapter.
#pragma once
#include <cstdint>

namespace game {

class ILeaderBoard {
public:
    virtual ~ILeaderBoard() = default;
    virtual void InitUser() = 0;
    virtual void AuthenticateUser() = 0;
    virtual bool isUserAuthenticated() = 0;
    // Leaderboard numbers run from 0 to 3.
    virtual void UploadScore(int64_t _score, int _leaderBoardID) = 0;
    virtual void ShowLeaderBoard(int _leaderBoardID) = 0;
};

} // namespace game
