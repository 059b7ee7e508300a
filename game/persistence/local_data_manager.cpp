/*
 * Moves the player's progress between the settings store and one in-memory record. Load first
 * settles the version check, which may wipe the store, then fills the record key by key, replacing
 * unusable values with defaults, and last runs the first-time setup, which writes from that
 * record. The save operations set keys and mostly flush at once with PlayerPrefs::Save; a few only
 * stage their keys, so that a later flush carries them together with another change. Pausing
 * writes a time stamp, and resuming turns it into minutes away for the credit ledger.
 */
#include "game/persistence/local_data_manager.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/player_prefs.h"
#include "game/core/credit_ledger.h"
#include "game/core/director.h"
#include "game/core/global_class.h"
#include "game/persistence/save_format.h"
#include "game/persistence/save_keys.h"
#include "game/persistence/tutorial_progress.h"

#include <algorithm>
#include <chrono>

namespace game {

using engine::Log;
using engine::PlayerPrefs;

namespace {
// Length of the default unlock arrays. A saved array keeps its own length, so code that indexes
// one has to check its size.
constexpr int kUnlockArraySize = 15;

std::string RandomPlayerName() { return "player " + std::to_string(engine::Random::Range(0, 100)); }
} // namespace

// The static accessors dereference Instance() without a check, so this registration has to come
// before any use of them.
void LocalDataManager::OnCreate() {
    Register(this);
    appIdentifier = engine::Application::Identifier();
}

std::string LocalDataManager::Key(std::string_view suffix) const { return appIdentifier + "." + std::string(suffix); }

// The three setters clamp to 0..1 (1.3 becomes 1) and change only the record; SaveStats carries
// the values to the store.
void LocalDataManager::SetCurrFriendZone(float v) { GetPlayerData().friendPercent = std::clamp(v, 0.0f, 1.0f); }
void LocalDataManager::SetCurrLove(float v) { GetPlayerData().lovePercent = std::clamp(v, 0.0f, 1.0f); }
void LocalDataManager::SetCurrStyle(float v) { GetPlayerData().stylePercent = std::clamp(v, 0.0f, 1.0f); }

// The name is cached in GlobalClass, so the store is read only while the cache is empty. A
// generated name goes into the cache alone; SetPlayerName is what writes the key.
std::string LocalDataManager::PlayerName() {
    if (GlobalClass::PlayerName.empty())
        GlobalClass::PlayerName = SaveKeys::Has("PlayerName") ? SaveKeys::GetString("PlayerName") : RandomPlayerName();
    // Catches a saved name that is empty or a single space, which the first step takes over as it
    // stands.
    if (GlobalClass::PlayerName.empty() || GlobalClass::PlayerName == " ") GlobalClass::PlayerName = RandomPlayerName();
    return GlobalClass::PlayerName;
}

void LocalDataManager::SetPlayerName(const std::string& name) {
    GlobalClass::PlayerName = name;
    SaveKeys::SetString("PlayerName", name);
}

// The director is told only after Load returns, so its handler finds the record filled.
void LocalDataManager::InitLocalDataManager() {
    Load();
    if (Director* director = Director::Instance()) director->OnDataLoadComplete();
}

namespace {
// A saved array: absent gives the default silently; a text not in the array form gives the
// default with a warning, and every other key is kept.
template <class T, class Parse>
std::vector<T> ReadArray(const std::string& key, Parse parse, std::vector<T> def, const char* what) {
    if (!PlayerPrefs::HasKey(key)) return def;
    const std::string text = PlayerPrefs::GetString(key, "");
    // Parsing is all or nothing: one bad element discards the whole array, while a good array
    // comes back at its saved length.
    if (auto parsed = parse(text)) return *parsed;
    Log::Warning("save: " + key + " holds \"" + Log::Quote(text) + "\", not " + what + "; using the default");
    return def;
}
} // namespace

std::vector<bool> LocalDataManager::ReadFlagArray(TextSaveKey key) const {
    return ReadArray<bool>(SaveKeys::Name(key), ParseFlagArray, std::vector<bool>(kUnlockArraySize, false), "a flag array");
}

std::vector<int> LocalDataManager::ReadIntArray(TextSaveKey key, std::vector<int> def) const {
    return ReadArray<int>(SaveKeys::Name(key), ParseIntArray, std::move(def), "an integer array");
}

bool LocalDataManager::WriteArrayText(TextSaveKey key, const std::string& text) {
    if (SaveKeys::SetString(key, text)) return true;
    // The record keeps the new values; the store said why in its own error line.
    Log::Error("save: writing the array " + SaveKeys::Name(key) + " failed in the settings store");
    return false;
}

bool LocalDataManager::WriteFlagArray(TextSaveKey key, const std::vector<bool>& flags) {
    // An empty array would become an empty text, which ParseFlagArray rejects, so the next load
    // would warn about it.
    if (flags.empty()) return true;  // an empty array is never written
    return WriteArrayText(key, FlagArrayText(flags));
}

void LocalDataManager::Load() {
    PlayerData& d = m_DataObject;
    const std::string& version = engine::Application::Version();
    // A version key of another type still marks a store that has run before: it reads as
    // no version ("") rather than the absent "-1", so its progress is not wiped.
    const std::string stored = SaveKeys::Has("appVersion") ? PlayerPrefs::GetString(SaveKeys::Name("appVersion"), "")
                                                           : SaveKeys::GetString("appVersion");
    // Three cases: no version key reads as "-1" and leads to the wipe, a different version only
    // rewrites the key, and an equal one changes nothing. This runs before the reads below, so
    // after a wipe they yield defaults.
    if (stored != version) {
        // Only a store that never had a version is wiped; an update keeps all progress.
        if (stored == "-1") WipeUnversionedStore();
        SaveKeys::SetString("appVersion", version);
        PlayerPrefs::Save();
    }

    // PlayerName() prefers its cache, so a second Load in the same session, as after a reset,
    // keeps the current name.
    GlobalClass::PlayerName = PlayerName();
    GlobalClass::VibrationLevel = SaveKeys::GetInt("VibLevel");
    GlobalClass::SoundVoulme = SaveKeys::GetInt("SoundVol");
    if (TutorialProgress* tutorial = TutorialProgress::Instance())
        tutorial->currState = SaveKeys::GetInt("TutorialState");

    // In debug mode the record gets the fixed amount and the saved credits are not read; the key
    // itself stays untouched.
    d.playerCredit = GlobalClass::isDebug ? std::string(kDebugCredit) : SaveKeys::GetString("PlayerCredit");
    d.dayCount = SaveKeys::GetInt("dayCount");
    // The record holds one less than DayCount() returns, so -1, the fresh state, means DayCount()
    // is 0.
    if (d.dayCount < -1 || d.dayCount > kMaxDayCount) {
        // Beyond any real career (or below a fresh one): the day's pay would overflow or turn negative.
        Log::Warning("save: " + SaveKeys::Name("dayCount") + " holds " + std::to_string(d.dayCount) + ", outside -1.." +
                     std::to_string(kMaxDayCount) + "; using the default");
        d.dayCount = -1;
    }
    d.stageStartLevel = SaveKeys::GetInt("stageStartLevel");
    d.crushName = SaveKeys::GetString("crushName");
    d.genderId = SaveKeys::GetInt("genderId");
    d.currPlayerDress = ReadIntArray("playerDress", std::vector<int>(3, 0));
    d.topUnlocked = ReadFlagArray("topUnlocked");
    d.bottomUnlocked = ReadFlagArray("bottomUnlocked");
    d.shoeUnlocked = ReadFlagArray("shoeUnlocked");
    d.targetDate = SaveKeys::GetInt("targetDate");
    d.currDate = SaveKeys::GetInt("currDate");
    d.currQuesIndex = SaveKeys::GetInt("quesIndex");
    d.friendPercent = SaveKeys::GetFloat("currFriendPercent");
    d.lovePercent = SaveKeys::GetFloat("currLovePercent");
    d.stylePercent = SaveKeys::GetFloat("currStylePercent");
    d.upgradeIdleVal = SaveKeys::GetInt("upgrade1");
    d.upgradeTapVal = SaveKeys::GetInt("upgrade2");
    d.upgradeQuestVal = SaveKeys::GetInt("upgrade3");

    const std::string decor = SaveKeys::GetString("decorData");
    // The text "null" stands for no decor record and gives zero levels without the warning that a
    // malformed text causes.
    if (decor == "null") {
        d.decorData = DecorSaveData{};
    } else if (auto parsed = ParseDecorJson(decor)) {
        d.decorData = *parsed;
    } else {
        Log::Warning("save: " + SaveKeys::Name("decorData") + " holds \"" + Log::Quote(decor) + "\", not decor JSON; using the default");
        d.decorData = DecorSaveData{};
    }

    // From here on WritePauseTime may replace the stored pause time. The first-time saves below
    // need the filled record: run any earlier, SaveUpgrades would write the struct's initial
    // values over the keys.
    loaded_ = true;
    if (IsFirstTime()) {
        Log::Info("first time saving");
        SaveSounds();
        SaveUpgrades();
        // Item 0 of each clothing type starts unlocked. The flag arrays must be loaded by now,
        // since an index outside an array is refused.
        SetUnlockPlayerDress(0, 0);
        SetUnlockPlayerDress(1, 0);
        SetUnlockPlayerDress(2, 0);
    }
}

// Answers true once per marker: the call itself writes the key, so a second call returns false.
// There is no flush here; in Load, SaveSounds follows and flushes the marker.
bool LocalDataManager::IsFirstTime() {
    if (SaveKeys::Has("isFirstTime")) return false;
    SaveKeys::SetInt("isFirstTime", 0);
    return true;
}

void LocalDataManager::SaveCredits(const engine::Credit& _credit) {
    // Credits are stored as decimal text. The record's playerCredit is not updated here, so it
    // still holds what Load read.
    SaveKeys::SetString("PlayerCredit", engine::ToDecimal(_credit));
    // This flush also carries keys staged earlier, such as those of ClearPendingDay and
    // StageUpgradeLevels, so the balance and the change that goes with it are written together.
    PlayerPrefs::Save();
}

void LocalDataManager::OnLevelUp() {
    // At the cap the count stays put, but the key is still written and a backup still made.
    if (m_DataObject.dayCount < kMaxDayCount) m_DataObject.dayCount += 1;
    SaveKeys::SetInt("dayCount", m_DataObject.dayCount);
    PlayerPrefs::Save();
    // One rolling backup a day of play, with the day just finished.
    PlayerPrefs::Backup("day-" + std::to_string(m_DataObject.dayCount + 1));
}

void LocalDataManager::OnLevelUp(const PendingDayPay& pending) {
    // The pending keys are set before the plain OnLevelUp because that call flushes and then makes
    // the backup; set afterwards, they would miss both.
    SaveKeys::SetString("pendingDayPay", engine::ToDecimal(pending.total));
    SaveKeys::SetInt("pendingDayBabies", pending.babies);
    SaveKeys::SetInt("pendingDayActivities", pending.activities);
    OnLevelUp();
}

std::optional<PendingDayPay> LocalDataManager::PendingDay() const {
    if (!SaveKeys::Has("pendingDayPay")) return std::nullopt;
    const std::string text = SaveKeys::GetString("pendingDayPay");
    const auto total = engine::ParseCredit(text);
    // Text that is no number and a negative amount are handled alike: a warning and no pay. Zero
    // is accepted as a valid pay.
    if (!total || *total < 0) {
        Log::Warning("save: " + SaveKeys::Name("pendingDayPay") + " holds \"" + Log::Quote(text) +
                     "\", not a day's pay; it is not paid");
        return std::nullopt;
    }
    PendingDayPay pending;
    pending.total = *total;
    // The counts are forced into range rather than rejected, so a bad one does not cost the player
    // the pay: 9 babies become 4, and -2 become 0.
    pending.babies = std::clamp(SaveKeys::GetInt("pendingDayBabies"), 0, 4);
    pending.activities = std::max(SaveKeys::GetInt("pendingDayActivities"), 0);
    return pending;
}

void LocalDataManager::ClearPendingDay() {
    SaveKeys::Delete("pendingDayPay");
    SaveKeys::Delete("pendingDayBabies");
    SaveKeys::Delete("pendingDayActivities");
}

void LocalDataManager::SaveSounds() {
    // Both levels come from GlobalClass, not from the record, so a change there is enough before
    // calling this.
    SaveKeys::SetInt("VibLevel", GlobalClass::VibrationLevel);
    SaveKeys::SetInt("SoundVol", GlobalClass::SoundVoulme);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveTutorialState(int state) {
    SaveKeys::SetInt("TutorialState", state);
    PlayerPrefs::Save();
}

// Persists what the three clamping setters left in the record; until this runs, their changes live
// in memory only.
void LocalDataManager::SaveStats() {
    SaveKeys::SetFloat("currFriendPercent", m_DataObject.friendPercent);
    SaveKeys::SetFloat("currLovePercent", m_DataObject.lovePercent);
    SaveKeys::SetFloat("currStylePercent", m_DataObject.stylePercent);
    PlayerPrefs::Save();
}

// Writes the three upgrade levels and the decor levels under one flush, all taken from the record,
// so callers update the record first.
void LocalDataManager::SaveUpgrades() {
    SaveKeys::SetInt("upgrade1", m_DataObject.upgradeIdleVal);
    SaveKeys::SetInt("upgrade2", m_DataObject.upgradeTapVal);
    SaveKeys::SetInt("upgrade3", m_DataObject.upgradeQuestVal);
    const std::string json = DecorJson(m_DataObject.decorData);
    Log::Info(json);
    SaveKeys::SetString("decorData", json);
    PlayerPrefs::Save();
}

void LocalDataManager::StageUpgradeLevels(int idleLevel, int questLevel) {
    m_DataObject.upgradeIdleVal = idleLevel;
    m_DataObject.upgradeQuestVal = questLevel;
    SaveKeys::SetInt("upgrade1", idleLevel);
    SaveKeys::SetInt("upgrade3", questLevel);
}

bool LocalDataManager::SetUnlockPlayerDress(int type, int index) {
    // Type 0 selects tops and 1 bottoms; any other value falls through to shoes.
    std::vector<bool>* flags = &m_DataObject.shoeUnlocked;
    TextSaveKey key = "shoeUnlocked";
    if (type == 0) { flags = &m_DataObject.topUnlocked; key = "topUnlocked"; }
    else if (type == 1) { flags = &m_DataObject.bottomUnlocked; key = "bottomUnlocked"; }
    if (index < 0 || size_t(index) >= flags->size()) {
        // A store imported with short arrays: the array keeps its length.
        Log::Warning("save: unlock index " + std::to_string(index) + " is outside " + SaveKeys::Name(key) + " (" +
                     std::to_string(flags->size()) + " elements); ignored");
        return false;
    }
    (*flags)[size_t(index)] = true;
    // The whole array is rewritten for one flag. The record keeps the unlock even when the store
    // refuses the write, and the result reports only the store's answer.
    const bool ok = WriteFlagArray(key, *flags);
    PlayerPrefs::Save();
    return ok;
}

bool LocalDataManager::SetPlayerDress(const std::vector<int>& dressCode) {
    m_DataObject.currPlayerDress = dressCode;
    // An empty code changes the record alone: the key keeps its earlier text and the call still
    // returns true.
    const bool ok = dressCode.empty() || WriteArrayText("playerDress", IntArrayText(dressCode));
    PlayerPrefs::Save();
    return ok;
}

void LocalDataManager::SaveGenderAndCrushName() {
    SaveKeys::SetString("crushName", m_DataObject.crushName);
    SaveKeys::SetInt("genderId", m_DataObject.genderId);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveTargetDate(int targetDate) {
    m_DataObject.targetDate = targetDate;
    SaveKeys::SetInt("targetDate", targetDate);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveCurrDate(int currDate) {
    m_DataObject.currDate = currDate;
    SaveKeys::SetInt("currDate", currDate);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveQuestionIndex(int index) {
    // The index is staged without a flush and waits for the next PlayerPrefs::Save.
    m_DataObject.currQuesIndex = index;
    SaveKeys::SetInt("quesIndex", index);
}

void LocalDataManager::SaveOnCareerProgress(int /*currCareerStage*/) {
    // Takes the raw day count, one less than DayCount(), so compare it with dayCount and not with
    // the accessor.
    m_DataObject.stageStartLevel = m_DataObject.dayCount;
    SaveKeys::SetInt("stageStartLevel", m_DataObject.stageStartLevel);
    PlayerPrefs::Save();
}

void LocalDataManager::WipeUnversionedStore() {
    // An empty store is the ordinary first start: there is nothing to report or back up, so only
    // the delete below runs.
    const std::vector<engine::SettingsEntry> entries = PlayerPrefs::Store().All();
    if (!entries.empty()) {
        // A store with values but no version: an import without its version line, or a save of
        // another program. Say what goes, and keep a copy to restore it from.
        std::string progress, keys;
        for (const engine::SettingsEntry& e : entries) {
            keys += (keys.empty() ? "" : ", ") + e.key;
            // The saved count starts at -1, so adding 2 gives a day number from 1: -1 reads as
            // "day 1" and 0 as "day 2".
            if (e.key == SaveKeys::Name("dayCount") && e.type == engine::SettingsEntry::Type::Int)
                progress += "day " + std::to_string(e.i + 2) + ", ";
            if (e.key == SaveKeys::Name("PlayerCredit") && e.type == engine::SettingsEntry::Type::Text)
                progress += Log::Quote(e.s, 60) + " credits, ";
        }
        // The backup has to precede DeleteAll, or there would be nothing left to copy. An empty
        // name means it failed; the wipe goes ahead and the warning says so.
        const std::string backup = PlayerPrefs::Backup("before-wipe");
        Log::Warning("save: the save has no " + SaveKeys::Name("appVersion") + ", so it is wiped to start a fresh game: " +
                     progress + std::to_string(entries.size()) + " keys (" + Log::Quote(keys) + ")" +
                     (backup.empty() ? "; no backup could be made"
                                     : "; a backup was made first: daycare --restore-backup " + backup));
    }
    PlayerPrefs::DeleteAll();
}

void LocalDataManager::OnResetGame() {
    // Taken before any key is deleted, so the copy still holds the old progress.
    PlayerPrefs::Backup("progress-reset");
    // Every key the table marks as progress (the credits, the day, the stats, the upgrades...).
    for (const SaveKeyRow& row : SaveKeys::All())
        if (row.clearedByReset) SaveKeys::Delete(row);
    // The flags are cleared in place, so each array keeps its length, including a saved one that
    // is shorter or longer than the default.
    for (auto* flags : {&m_DataObject.topUnlocked, &m_DataObject.bottomUnlocked, &m_DataObject.shoeUnlocked})
        std::fill(flags->begin(), flags->end(), false);
    for (size_t i = 0; i < m_DataObject.currPlayerDress.size() && i < 3; ++i) m_DataObject.currPlayerDress[i] = 0;
    // Passes a copy, as SetPlayerDress assigns its argument to this same member.
    SetPlayerDress(std::vector<int>(m_DataObject.currPlayerDress));
    WriteFlagArray("topUnlocked", m_DataObject.topUnlocked);
    WriteFlagArray("bottomUnlocked", m_DataObject.bottomUnlocked);
    WriteFlagArray("shoeUnlocked", m_DataObject.shoeUnlocked);
    // Refills the record, so deleted keys show their defaults at once. The first-time setup runs
    // again if the reset removed its marker.
    Load();
}

void LocalDataManager::WritePauseTime() {
    if (loaded_) SaveKeys::SetString("PauseTime", engine::Clock::LocalDateTimeText(engine::Clock::Now()));
    Log::Info("GAME SLEEP");
}

void LocalDataManager::OnApplicationQuit() { WritePauseTime(); }

void LocalDataManager::OnApplicationPause(bool paused) {
    if (paused) {
        WritePauseTime();
        return;
    }
    const auto now = engine::Clock::Now();
    // Without a stored pause time the default is now, which makes the absence zero minutes.
    const std::string t = PlayerPrefs::GetString(SaveKeys::Name("PauseTime"), engine::Clock::LocalDateTimeText(now));
    Log::Info("GAME WAKE : " + Log::Quote(t));
    const auto parsed = engine::Clock::ParseDateTime(t);
    if (!parsed) Log::Warning("save: pause time \"" + Log::Quote(t) + "\" does not parse; counting it as now");
    const auto since = parsed.value_or(now);
    // The cast drops the seconds: 119 s away counts as 1 minute.
    const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(now - since).count();
    Log::Info("totalRemainTime " + std::to_string(minutes));
    if (CreditLedger* gpm = CreditLedger::Instance()) gpm->m_offlineMinutes = minutes;
}

} // namespace game
