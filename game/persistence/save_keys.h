// game/persistence/save_keys.h — every key the game keeps in the settings store, in one table:
// its name, type, default, who writes it and whether the progress reset clears it. The save
// store's load, save operations and reset, the other components that save (mini-games, offline
// earnings, the day's pending pay) and the tests all name their keys through it.
//
// Adding a key is one row in kSaveKeys. Then read and write it by name:
//
//   const int day = SaveKeys::GetInt("dayCount");        // the row's default when absent
//   SaveKeys::SetInt("dayCount", day + 1);
//   PlayerPrefs::GetString(SaveKeys::Name("PauseTime"));  // the full key, for other calls
//
// Every name is checked while compiling: a key missing from the table, or read or written as
// another type, does not build. Keys are "<app identifier>.<name>" (App), the bare name (Global, two legacy
// keys), or "<app identifier>.<mini-game name>.<name>" (PerMiniGame).
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace game {

enum class SaveType { Int, Float, Text };
enum class KeyScope { App, Global, PerMiniGame };

struct SaveKeyRow {
    std::string_view name;
    SaveType type = SaveType::Int;
    KeyScope scope = KeyScope::App;
    int intDefault = 0;             // Int keys: what a read gives when the key is absent
    float floatDefault = 0;         // Float keys
    std::string_view textDefault;   // Text keys
    std::string_view writtenBy;     // who writes it, and when
    bool clearedByReset = false;    // deleted by LocalDataManager::OnResetGame
    std::string_view firstRunValue; // what the first-run step writes, in the --dump-save value form
};

// An unlock array as the first-run step writes it: the first piece of each kind unlocked.
inline constexpr std::string_view kFirstUnlocked =
    "True|False|False|False|False|False|False|False|False|False|False|False|False|False|False";

// clang-format off
inline constexpr SaveKeyRow kSaveKeys[] = {
    {.name = "appVersion", .type = SaveType::Text, .textDefault = "-1", .writtenBy = "Load, when it differs from the running version"},
    {.name = "PlayerName", .type = SaveType::Text, .scope = KeyScope::Global, .writtenBy = "the PlayerName setter (its default is made up at random)"},
    {.name = "VibLevel", .intDefault = 1, .writtenBy = "SaveSounds", .firstRunValue = "1"},
    {.name = "SoundVol", .intDefault = 1, .writtenBy = "SaveSounds", .firstRunValue = "1"},
    {.name = "TutorialState", .writtenBy = "SaveTutorialState"},
    {.name = "PlayerCredit", .type = SaveType::Text, .textDefault = "5000", .writtenBy = "SaveCredits, after every credit change", .clearedByReset = true, .firstRunValue = "5000"},
    {.name = "dayCount", .intDefault = -1, .writtenBy = "OnLevelUp, with the day's pending pay", .clearedByReset = true},
    {.name = "stageStartLevel", .intDefault = 1, .writtenBy = "SaveOnCareerProgress", .clearedByReset = true},
    {.name = "crushName", .type = SaveType::Text, .textDefault = "name", .writtenBy = "SaveGenderAndCrushName", .clearedByReset = true},
    {.name = "genderId", .writtenBy = "SaveGenderAndCrushName"},
    {.name = "playerDress", .type = SaveType::Text, .textDefault = "0|0|0", .writtenBy = "SetPlayerDress"},
    {.name = "topUnlocked", .type = SaveType::Text, .writtenBy = "SetUnlockPlayerDress (type 0), OnResetGame", .firstRunValue = kFirstUnlocked},
    {.name = "bottomUnlocked", .type = SaveType::Text, .writtenBy = "SetUnlockPlayerDress (type 1), OnResetGame", .firstRunValue = kFirstUnlocked},
    {.name = "shoeUnlocked", .type = SaveType::Text, .writtenBy = "SetUnlockPlayerDress (other types), OnResetGame", .firstRunValue = kFirstUnlocked},
    {.name = "targetDate", .writtenBy = "SaveTargetDate"},
    {.name = "currDate", .writtenBy = "SaveCurrDate"},
    {.name = "quesIndex", .writtenBy = "SaveQuestionIndex (no flush)", .clearedByReset = true},
    {.name = "currFriendPercent", .type = SaveType::Float, .floatDefault = 0.5f, .writtenBy = "SaveStats", .clearedByReset = true},
    {.name = "currLovePercent", .type = SaveType::Float, .floatDefault = 0.15f, .writtenBy = "SaveStats", .clearedByReset = true},
    {.name = "currStylePercent", .type = SaveType::Float, .floatDefault = 0.15f, .writtenBy = "SaveStats", .clearedByReset = true},
    {.name = "upgrade1", .intDefault = 1, .writtenBy = "SaveUpgrades; a purchase with its credits", .clearedByReset = true, .firstRunValue = "1"},
    {.name = "upgrade2", .intDefault = 1, .writtenBy = "SaveUpgrades", .clearedByReset = true, .firstRunValue = "1"},
    {.name = "upgrade3", .intDefault = 1, .writtenBy = "SaveUpgrades; a purchase with its credits", .clearedByReset = true, .firstRunValue = "1"},
    {.name = "decorData", .type = SaveType::Text, .textDefault = "null", .writtenBy = "SaveUpgrades", .clearedByReset = true,
     .firstRunValue = R"({"decorUpgradeLevel1":0,"decorUpgradeLevel2":0,"decorUpgradeLevel3":0})"},
    {.name = "isFirstTime", .scope = KeyScope::Global, .writtenBy = "IsFirstTime, always 0 (only its presence counts)", .firstRunValue = "0"},
    {.name = "PauseTime", .type = SaveType::Text, .writtenBy = "pausing and quitting (no flush); the start of a welcome-back offer"},
    {.name = "currCareerStage", .writtenBy = "nothing; OnResetGame deletes it", .clearedByReset = true},
    {.name = "upgrade4", .writtenBy = "nothing; OnResetGame deletes it", .clearedByReset = true},
    {.name = "tutorial", .scope = KeyScope::PerMiniGame, .writtenBy = "the end of every play of that mini-game (1)"},
    {.name = "plays", .scope = KeyScope::PerMiniGame, .writtenBy = "the end of every play of that mini-game (the count)"},
    {.name = "OfflinePayoutTime", .type = SaveType::Text, .writtenBy = "a welcome-back payout, in its credit flush"},
    // The day's pay between the day's end and the level-up screen's close: written with the day
    // count in one flush, deleted with the payout in one flush (so a kill pays it exactly once).
    {.name = "pendingDayPay", .type = SaveType::Text, .writtenBy = "OnDayComplete, with dayCount; cleared by the payout", .clearedByReset = true},
    {.name = "pendingDayBabies", .intDefault = 0, .writtenBy = "OnDayComplete, with dayCount; cleared by the payout", .clearedByReset = true},
    {.name = "pendingDayActivities", .intDefault = 0, .writtenBy = "OnDayComplete, with dayCount; cleared by the payout", .clearedByReset = true},
};
// clang-format on

consteval const SaveKeyRow& FindSaveKey(std::string_view name) {
    for (const SaveKeyRow& row : kSaveKeys)
        if (row.name == name) return row;
    throw "not a save key: add its row to kSaveKeys";  // reached only while compiling: a build error
}

// A key named in code: checked against the table while compiling.
class SaveKeyRef {
public:
    consteval SaveKeyRef(const char* name) : row_(&FindSaveKey(name)) {}  // implicit on purpose: SaveKeys::Name("dayCount")
    constexpr SaveKeyRef(const SaveKeyRow& row) : row_(&row) {}
    const SaveKeyRow& row() const { return *row_; }

private:
    const SaveKeyRow* row_;
};

// A key of one type: naming a key of another type does not compile.
template <SaveType T>
class TypedSaveKey {
public:
    consteval TypedSaveKey(const char* name) : row_(&FindSaveKey(name)) {
        if (row_->type != T) throw "this save key holds another type";
    }
    const SaveKeyRow& row() const { return *row_; }
    operator SaveKeyRef() const { return SaveKeyRef(*row_); }

private:
    const SaveKeyRow* row_;
};
using IntSaveKey = TypedSaveKey<SaveType::Int>;
using FloatSaveKey = TypedSaveKey<SaveType::Float>;
using TextSaveKey = TypedSaveKey<SaveType::Text>;

class SaveKeys {
public:
    static std::span<const SaveKeyRow> All() { return kSaveKeys; }
    // The full key in the store; `miniGame` is the display name for PerMiniGame keys.
    static std::string Name(SaveKeyRef key, std::string_view miniGame = {});

    // Reads with the row's default; a key stored as another type also gives the default (the
    // store warns). Writes reach the store at once and are durable at the next flush.
    static int GetInt(IntSaveKey key, std::string_view miniGame = {});
    static float GetFloat(FloatSaveKey key);
    static std::string GetString(TextSaveKey key);
    // False when the store refused the write (it logs why).
    static bool SetInt(IntSaveKey key, int value, std::string_view miniGame = {});
    static bool SetFloat(FloatSaveKey key, float value);
    static bool SetString(TextSaveKey key, std::string_view value);
    static bool Has(SaveKeyRef key, std::string_view miniGame = {});
    static void Delete(SaveKeyRef key, std::string_view miniGame = {});
};

} // namespace game
