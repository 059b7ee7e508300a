// content/screen_readout.h — what a person reads on the nursery's screen beyond the short forms
// of its labels: the balance the banner stands for, in full; the minutes away the welcome-back
// screen quotes; the next price and the level of each upgrade track, as the upgrade pop-up shows
// them. Read-only: it changes nothing in the game. The built-in player reads it so that it never
// needs the game's own objects.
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
};

} // namespace content
