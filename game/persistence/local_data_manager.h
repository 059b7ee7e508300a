// game/persistence/local_data_manager.h — owns the player's saved progress: reads every key
// into the in-memory record at start-up, writes values back through the save operations, and
// records the pause time / measures the minutes away. All keys but two are prefixed with the
// application identifier and a dot.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "engine/core/credit.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_keys.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A finished day's pay that the level-up screen has not paid yet.
struct PendingDayPay {
    engine::Credit total = 0;
    int babies = 0;      // the day's babies: one marker each on the level-up screen
    int activities = 0;  // mini-games played that day
};

class LocalDataManager : public engine::Component, public engine::SingleInstance<LocalDataManager> {
public:
    static constexpr const char* kDebugCredit = "200000000000";
    // The largest saved day count: far beyond any real career, and small enough that the day's
    // pay, (DayCount + 5) x 12, stays within 32 bits.
    static constexpr int kMaxDayCount = 100'000'000;

    PlayerData m_DataObject;
    std::string appIdentifier;

    void OnCreate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static PlayerData& GetPlayerData() { return Instance()->m_DataObject; }
    static int DayCount() { return GetPlayerData().dayCount + 1; }
    static float CurrFriendZone() { return GetPlayerData().friendPercent; }
    static void SetCurrFriendZone(float v);
    static float CurrLove() { return GetPlayerData().lovePercent; }
    static void SetCurrLove(float v);
    static float CurrStyle() { return GetPlayerData().stylePercent; }
    static void SetCurrStyle(float v);
    static const std::string& GetCrushName() { return GetPlayerData().crushName; }
    static std::string PlayerName();
    static void SetPlayerName(const std::string& name);

    void InitLocalDataManager();
    void Load();
    // Whether the save has been read into the record (a start-up that is still loading has not).
    bool Loaded() const { return loaded_; }
    bool IsFirstTime();
    void SaveCredits(const engine::Credit& _credit);
    void OnLevelUp();
    // OnLevelUp with the day's pay kept in the same flush, until the payout clears it: a start
    // between the two finds it and pays it then, so a kill at any moment pays the day once.
    void OnLevelUp(const PendingDayPay& pending);
    // The pay of a finished day not yet paid, if any (an unreadable one is ignored, with a warning).
    std::optional<PendingDayPay> PendingDay() const;
    // Removes the pending pay without a flush: the payout's credit save flushes both together.
    void ClearPendingDay();
    void SaveSounds();
    void SaveTutorialState(int state);
    void SaveStats();
    void SaveUpgrades();
    // The idle and quest levels into the record and their keys, without a flush: a purchase's
    // credit save flushes them together with the spent balance.
    void StageUpgradeLevels(int idleLevel, int questLevel);
    bool SetUnlockPlayerDress(int type, int index);
    bool SetPlayerDress(const std::vector<int>& dressCode);
    void SaveGenderAndCrushName();
    void SaveTargetDate(int targetDate);
    void SaveCurrDate(int currDate);
    void SaveQuestionIndex(int index);
    void SaveOnCareerProgress(int currCareerStage);
    void OnResetGame();

    // "<app identifier>.<suffix>"; keys the game saves are named through SaveKeys instead.
    std::string Key(std::string_view suffix) const;

private:
    // Until the save is read, the last session's pause time still marks where the player's
    // absence began: a pause or quit while the game loads leaves it as it is.
    void WritePauseTime();
    bool loaded_ = false;  // the save has been read into the record
    // The version check's wipe of a store that never had a version: warned, backed up first.
    void WipeUnversionedStore();
    // False, logged, when the store refused the write (the record keeps the new values).
    bool WriteArrayText(TextSaveKey key, const std::string& text);
    bool WriteFlagArray(TextSaveKey key, const std::vector<bool>& flags);
    std::vector<bool> ReadFlagArray(TextSaveKey key) const;
    std::vector<int> ReadIntArray(TextSaveKey key, std::vector<int> def) const;
};

} // namespace game
