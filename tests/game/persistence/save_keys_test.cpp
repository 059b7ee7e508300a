// The table of save keys: one row per key, and no key the game writes is missing from it.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"
#include "game/persistence/local_data_manager.h"
#include "game/persistence/save_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

using game::KeyScope;
using game::SaveKeyRow;
using game::SaveKeys;

// A plain row must match the full key exactly. A per-mini-game row matches any game name between
// the identifier and the row's name, so the key ending in ".Rattle.plays" belongs to the row
// "plays".
bool InTable(const std::string& key) {
    const std::string id = engine::Application::Identifier() + ".";
    for (const SaveKeyRow& row : SaveKeys::All()) {
        const std::string name(row.name);
        if (row.scope != KeyScope::PerMiniGame && key == SaveKeys::Name(row)) return true;
        // The size test demands at least one character for the game name, so a key with nothing
        // between the two dots is not accepted.
        if (row.scope == KeyScope::PerMiniGame && key.rfind(id, 0) == 0 && key.size() > id.size() + name.size() + 1 &&
            key.compare(key.size() - name.size() - 1, std::string::npos, "." + name) == 0)
            return true;
    }
    return false;
}

TEST(SaveKeyTable, NamesEachKeyOnce) {
    std::set<std::string> names;
    for (const SaveKeyRow& row : SaveKeys::All()) {
        // The set's insert reports false for a name it already holds, which is how a repeated row
        // shows.
        EXPECT_TRUE(names.insert(std::string(row.name)).second) << row.name;
        EXPECT_FALSE(row.writtenBy.empty()) << row.name << " says who writes it";
    }
}

TEST(SaveKeyTable, HoldsEveryKeyADayOfPlayWrites) {
    support::Nursery n;
    n.Boot();
    // The pause and the three calls after it add keys that a start alone does not write.
    n.scene.BroadcastPause(true);
    game::LocalDataManager::Instance()->SetPlayerName("Robin");
    game::LocalDataManager::Instance()->SaveStats();
    game::LocalDataManager::Instance()->OnLevelUp();
    std::istringstream dump(n.Dump());
    int keys = 0;
    for (std::string line; std::getline(dump, line); ++keys) EXPECT_TRUE(InTable(line.substr(0, line.find('\t')))) << line;
    // Keeps the loop from passing on an empty or nearly empty dump.
    EXPECT_GT(keys, 15);
}

TEST(SaveKeyTable, DefaultsAreWhatAnEmptyStoreReads) {
    // Nothing is booted, so the store stays empty and the reads can only return the table's
    // defaults.
    support::Harness h;
    EXPECT_EQ(SaveKeys::GetInt("dayCount"), -1);
    EXPECT_EQ(SaveKeys::GetString("PlayerCredit"), "5000");
    EXPECT_FLOAT_EQ(SaveKeys::GetFloat("currLovePercent"), 0.15f);
    EXPECT_EQ(SaveKeys::Name("isFirstTime"), "isFirstTime");
    EXPECT_EQ(SaveKeys::Name("plays", "Rattle"), engine::Application::Identifier() + ".Rattle.plays");
}

} // namespace
