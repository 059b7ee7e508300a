// content/screen_readout.h — what a person reads on the nursery's screen beyond the short forms
// of its labels: the balance the banner stands for, in full; the minutes away the welcome-back
// screen quotes; the next price and the level of each upgrade track, as the upgrade pop-up shows
// them; the day the board's masthead names. Read-only: it changes nothing in the game.
// The built-in player and the monkey read it so that they never need the game's own objects.
#pragma once
#include "engine/core/credit.h"

#include <optional>

namespace content {

class ScreenReadout {
public:
    struct Track {
        engine::Credit nextPrice = 0;  // 0 at the track's maximum
        int level = 0;
    };

    // The balance; nothing while no game is built.
    static std::optional<engine::Credit> Balance();
    // The absence the welcome-back screen last offered, in minutes; 0 when none was.
    static long long MinutesAway();
    // The idle track (`idle`) or the quest track; nothing while no game is built.
    static std::optional<Track> Upgrade(bool idle);
    // The day the board's masthead names ("DAY <n>"): 1 on a fresh install, one more as each day
    // is paid out, so during a day it is that day's and once it is paid the next one's. Read from
    // the save as it stands, so it holds from the first frame, before the game loads its own copy
    // after the splash.
    static long long DayNumber();
};

} // namespace content
