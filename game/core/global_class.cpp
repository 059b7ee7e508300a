/*
 * Writes the header's initial values back by hand, so the two must change together;
 * moreGamesAndroid, privacyPolicy and makerPage keep their current values.
 */
#include "game/core/global_class.h"

namespace game {

void GlobalClass::ResetToDefaults() {
    GameName = "Quenby";
    moreGamesIos.clear();
    isDebug = false;
    isTutorialActive = false;
    isWide = false;
    PlayerName.clear();
    totalGunCount = 5;
    SoundVoulme = 1;
    VibrationLevel = 1;
    currLevelIndex = 0;
    enableColor = {0, 0, 0, 0};
    disableColor = {0, 0, 0, 0};
}

} // namespace game
