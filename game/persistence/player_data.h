// game/persistence/player_data.h — the in-memory save record and the decor levels record.
#pragma once
#include <string>
#include <vector>

namespace game {

// Filled from the decorData JSON; a level missing there stays at 0.
struct DecorSaveData {
    int decorUpgradeLevel1 = 0;
    int decorUpgradeLevel2 = 0;
    int decorUpgradeLevel3 = 0;
};

struct PlayerData {
    // One less than DayCount() returns; Load uses -1 for a fresh save.
    int dayCount = 0;
    int stageStartLevel = 0;
    int genderId = 0;
    std::string crushName;
    int currQuesIndex = 0;
    int currDate = 0;
    int targetDate = 0;
    float friendPercent = 0;
    float lovePercent = 0;
    float stylePercent = 0;
    // Decimal text as Load read it; SaveCredits does not refresh it.
    std::string playerCredit;
    int upgradeIdleVal = 1;
    int upgradeTapVal = 1;
    int upgradeQuestVal = 1;
    std::vector<int> currPlayerDress = std::vector<int>(3, 0);
    // The unlock arrays are empty until Load fills them.
    std::vector<bool> topUnlocked;
    std::vector<bool> bottomUnlocked;
    std::vector<bool> shoeUnlocked;
    DecorSaveData decorData;
};

} // namespace game
