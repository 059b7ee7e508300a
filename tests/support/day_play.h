// tests/support/day_play.h — plays the nursery's day as a player would, by injected touches: waits
// for a baby's need, taps the crying baby, picks the menu's right action, lets the care game run
// out as an idle player would and closes its result, which pays the baby. Frames run one at a
// time through `onFrame`, so a test can watch every frame of the day.
//
//   support::DayPlay play{n};
//   ASSERT_TRUE(n.ChooseBabies());
//   game::PlayerObject* paid = play.CareForNextNeed();
#pragma once
#include "harness/nursery.h"

#include "game/core/game_types.h"

#include <functional>
#include <string>

namespace game { class PlayerObject; }

namespace support {

inline const std::string kMenu = std::string(kDayScreen) + "/Menu";
inline const std::string kResultClose = std::string(kMainCanvas) + "/MiniGameResultScreen/Base/Panel/Close";
inline const std::string kGo = std::string(kLevelUpPanel) + "/Go";

class DayPlay {
public:
    explicit DayPlay(Nursery& n) : n_(n) {}

    std::function<void()> onFrame;  // after every frame this runs

    void Frame();
    // The baby in need (at most one at a time), or null.
    game::PlayerObject* Crying() const;
    // Frames until a baby cries; that baby, or null after `limit` seconds.
    game::PlayerObject* WaitForNeed(double limit);
    // Nursery::TapBaby, then onFrame.
    void TapBaby(game::PlayerObject* baby);
    // The menu button that offers `type`, when it is shown; empty otherwise.
    std::string MenuButtonFor(game::MiniGameType type) const;
    // The next need answered rightly and its game played out, up to the shown result (not
    // closed: the pay comes with the close). Returns the baby, or null when a step failed.
    game::PlayerObject* PlayNextNeedToResult();
    // ... and the result closed: the baby is paid.
    game::PlayerObject* CareForNextNeed();

private:
    Nursery& n_;
};

} // namespace support
