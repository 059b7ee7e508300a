#include "game/persistence/local_data_manager.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/storage/player_prefs.h"
#include "game/core/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/core/main_director.h"
#include "game/persistence/save_format.h"
#include "game/ui/tutorial_manager.h"

#include <algorithm>
#include <chrono>

namespace game {

using engine::Log;
using engine::PlayerPrefs;

namespace {
constexpr int kUnlockArraySize = 15;

std::string RandomPlayerName() { return "player " + std::to_string(engine::Random::Range(0, 100)); }
} // namespace

void LocalDataManager::OnCreate() {
    Register(this);
    appIdentifier = engine::Application::Identifier();
}

std::string LocalDataManager::Key(std::string_view suffix) const { return appIdentifier + "." + std::string(suffix); }

void LocalDataManager::SetCurrFriendZone(float v) { GetPlayerData().friendPercent = std::clamp(v, 0.0f, 1.0f); }
void LocalDataManager::SetCurrLove(float v) { GetPlayerData().lovePercent = std::clamp(v, 0.0f, 1.0f); }
void LocalDataManager::SetCurrStyle(float v) { GetPlayerData().stylePercent = std::clamp(v, 0.0f, 1.0f); }

std::string LocalDataManager::PlayerName() {
    if (GlobalClass::PlayerName.empty())
        GlobalClass::PlayerName = PlayerPrefs::HasKey("PlayerName") ? PlayerPrefs::GetString("PlayerName") : RandomPlayerName();
    if (GlobalClass::PlayerName.empty() || GlobalClass::PlayerName == " ") GlobalClass::PlayerName = RandomPlayerName();
    return GlobalClass::PlayerName;
}

void LocalDataManager::SetPlayerName(const std::string& name) {
    GlobalClass::PlayerName = name;
    PlayerPrefs::SetString("PlayerName", name);
}

void LocalDataManager::InitLocalDataManager() {
    Load();
    if (MainDirector* director = MainDirector::Instance()) director->OnDataLoadComplete();
}

namespace {
// A saved array: absent gives the default silently; a text not in the array form gives the
// default with a warning, and every other key is kept.
template <class T, class Parse>
std::vector<T> ReadArray(const std::string& key, Parse parse, std::vector<T> def, const char* what) {
    if (!PlayerPrefs::HasKey(key)) return def;
    const std::string text = PlayerPrefs::GetString(key, "");
    if (auto parsed = parse(text)) return *parsed;
    Log::Warning("save: " + key + " holds \"" + text + "\", not " + what + "; using the default");
    return def;
}
} // namespace

std::vector<bool> LocalDataManager::ReadFlagArray(std::string_view suffix) const {
    return ReadArray<bool>(Key(suffix), ParseFlagArray, std::vector<bool>(kUnlockArraySize, false), "a flag array");
}

std::vector<int> LocalDataManager::ReadIntArray(std::string_view suffix, std::vector<int> def) const {
    return ReadArray<int>(Key(suffix), ParseIntArray, std::move(def), "an integer array");
}

bool LocalDataManager::WriteFlagArray(std::string_view suffix, const std::vector<bool>& flags) {
    if (flags.empty()) return true;  // an empty array is never written
    PlayerPrefs::SetString(Key(suffix), FlagArrayText(flags));
    return true;
}

void LocalDataManager::Load() {
    PlayerData& d = m_DataObject;
    const std::string& version = engine::Application::Version();
    // A version key of another type still marks a store that has run before: it reads as
    // no version ("") rather than the absent "-1", so its progress is not wiped.
    const std::string stored = PlayerPrefs::HasKey(Key("appVersion")) ? PlayerPrefs::GetString(Key("appVersion"), "") : "-1";
    if (stored != version) {
        // Only a store that never had a version is wiped; an update keeps all progress.
        if (stored == "-1") PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(Key("appVersion"), version);
        PlayerPrefs::Save();
    }

    GlobalClass::PlayerName = PlayerName();
    GlobalClass::VibrationLevel = PlayerPrefs::GetInt(Key("VibLevel"), 1);
    GlobalClass::SoundVoulme = PlayerPrefs::GetInt(Key("SoundVol"), 1);
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->currState = PlayerPrefs::GetInt(Key("TutorialState"), 0);

    d.playerCredit = GlobalClass::isDebug ? std::string(kDebugCredit) : PlayerPrefs::GetString(Key("PlayerCredit"), "5000");
    d.dayCount = PlayerPrefs::GetInt(Key("dayCount"), -1);
    if (d.dayCount < -1 || d.dayCount > kMaxDayCount) {
        // Beyond any real career (or below a fresh one): the day's pay would overflow or turn negative.
        Log::Warning("save: " + Key("dayCount") + " holds " + std::to_string(d.dayCount) + ", outside -1.." +
                     std::to_string(kMaxDayCount) + "; using the default");
        d.dayCount = -1;
    }
    d.stageStartLevel = PlayerPrefs::GetInt(Key("stageStartLevel"), 1);
    d.crushName = PlayerPrefs::GetString(Key("crushName"), "name");
    d.genderId = PlayerPrefs::GetInt(Key("genderId"), 0);
    d.currPlayerDress = ReadIntArray("playerDress", std::vector<int>(3, 0));
    d.topUnlocked = ReadFlagArray("topUnlocked");
    d.bottomUnlocked = ReadFlagArray("bottomUnlocked");
    d.shoeUnlocked = ReadFlagArray("shoeUnlocked");
    d.targetDate = PlayerPrefs::GetInt(Key("targetDate"), 0);
    d.currDate = PlayerPrefs::GetInt(Key("currDate"), 0);
    d.currQuesIndex = PlayerPrefs::GetInt(Key("quesIndex"), 0);
    d.friendPercent = PlayerPrefs::GetFloat(Key("currFriendPercent"), 0.5f);
    d.lovePercent = PlayerPrefs::GetFloat(Key("currLovePercent"), 0.15f);
    d.stylePercent = PlayerPrefs::GetFloat(Key("currStylePercent"), 0.15f);
    d.upgradeIdleVal = PlayerPrefs::GetInt(Key("upgrade1"), 1);
    d.upgradeTapVal = PlayerPrefs::GetInt(Key("upgrade2"), 1);
    d.upgradeQuestVal = PlayerPrefs::GetInt(Key("upgrade3"), 1);

    const std::string decor = PlayerPrefs::GetString(Key("decorData"), "null");
    if (decor == "null") {
        d.decorData = DecorSaveData{};
    } else if (auto parsed = ParseDecorJson(decor)) {
        d.decorData = *parsed;
    } else {
        Log::Warning("save: " + Key("decorData") + " holds \"" + decor + "\", not decor JSON; using the default");
        d.decorData = DecorSaveData{};
    }

    if (IsFirstTime()) {
        Log::Info("first time saving");
        SaveSounds();
        SaveUpgrades();
        SetUnlockPlayerDress(0, 0);
        SetUnlockPlayerDress(1, 0);
        SetUnlockPlayerDress(2, 0);
    }
}

bool LocalDataManager::IsFirstTime() {
    if (PlayerPrefs::HasKey("isFirstTime")) return false;
    PlayerPrefs::SetInt("isFirstTime", 0);
    return true;
}

void LocalDataManager::SaveCredits(const engine::Credit& _credit) {
    PlayerPrefs::SetString(Key("PlayerCredit"), engine::ToDecimal(_credit));
    PlayerPrefs::Save();
}

void LocalDataManager::OnLevelUp() {
    if (m_DataObject.dayCount < kMaxDayCount) m_DataObject.dayCount += 1;
    PlayerPrefs::SetInt(Key("dayCount"), m_DataObject.dayCount);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveSounds() {
    PlayerPrefs::SetInt(Key("VibLevel"), GlobalClass::VibrationLevel);
    PlayerPrefs::SetInt(Key("SoundVol"), GlobalClass::SoundVoulme);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveTutorialState(int state) {
    PlayerPrefs::SetInt(Key("TutorialState"), state);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveStats() {
    PlayerPrefs::SetFloat(Key("currFriendPercent"), m_DataObject.friendPercent);
    PlayerPrefs::SetFloat(Key("currLovePercent"), m_DataObject.lovePercent);
    PlayerPrefs::SetFloat(Key("currStylePercent"), m_DataObject.stylePercent);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveUpgrades() {
    PlayerPrefs::SetInt(Key("upgrade1"), m_DataObject.upgradeIdleVal);
    PlayerPrefs::SetInt(Key("upgrade2"), m_DataObject.upgradeTapVal);
    PlayerPrefs::SetInt(Key("upgrade3"), m_DataObject.upgradeQuestVal);
    const std::string json = DecorJson(m_DataObject.decorData);
    Log::Info(json);
    PlayerPrefs::SetString(Key("decorData"), json);
    PlayerPrefs::Save();
}

void LocalDataManager::StageUpgradeLevels(int idleLevel, int questLevel) {
    m_DataObject.upgradeIdleVal = idleLevel;
    m_DataObject.upgradeQuestVal = questLevel;
    PlayerPrefs::SetInt(Key("upgrade1"), idleLevel);
    PlayerPrefs::SetInt(Key("upgrade3"), questLevel);
}

bool LocalDataManager::SetUnlockPlayerDress(int type, int index) {
    std::vector<bool>* flags = &m_DataObject.shoeUnlocked;
    const char* suffix = "shoeUnlocked";
    if (type == 0) { flags = &m_DataObject.topUnlocked; suffix = "topUnlocked"; }
    else if (type == 1) { flags = &m_DataObject.bottomUnlocked; suffix = "bottomUnlocked"; }
    if (index < 0 || size_t(index) >= flags->size()) {
        // A store imported with short arrays: the array keeps its length.
        Log::Warning("save: unlock index " + std::to_string(index) + " is outside " + Key(suffix) + " (" +
                     std::to_string(flags->size()) + " elements); ignored");
        return false;
    }
    (*flags)[size_t(index)] = true;
    const bool ok = WriteFlagArray(suffix, *flags);
    PlayerPrefs::Save();
    return ok;
}

bool LocalDataManager::SetPlayerDress(const std::vector<int>& dressCode) {
    m_DataObject.currPlayerDress = dressCode;
    if (!dressCode.empty()) PlayerPrefs::SetString(Key("playerDress"), IntArrayText(dressCode));
    PlayerPrefs::Save();
    return true;
}

void LocalDataManager::SaveGenderAndCrushName() {
    PlayerPrefs::SetString(Key("crushName"), m_DataObject.crushName);
    PlayerPrefs::SetInt(Key("genderId"), m_DataObject.genderId);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveTargetDate(int targetDate) {
    m_DataObject.targetDate = targetDate;
    PlayerPrefs::SetInt(Key("targetDate"), targetDate);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveCurrDate(int currDate) {
    m_DataObject.currDate = currDate;
    PlayerPrefs::SetInt(Key("currDate"), currDate);
    PlayerPrefs::Save();
}

void LocalDataManager::SaveQuestionIndex(int index) {
    m_DataObject.currQuesIndex = index;
    PlayerPrefs::SetInt(Key("quesIndex"), index);
}

void LocalDataManager::SaveOnCareerProgress(int /*currCareerStage*/) {
    m_DataObject.stageStartLevel = m_DataObject.dayCount;
    PlayerPrefs::SetInt(Key("stageStartLevel"), m_DataObject.stageStartLevel);
    PlayerPrefs::Save();
}

void LocalDataManager::OnResetGame() {
    for (const char* k : {"crushName", "PlayerCredit", "dayCount"}) PlayerPrefs::DeleteKey(Key(k));
    for (auto* flags : {&m_DataObject.topUnlocked, &m_DataObject.bottomUnlocked, &m_DataObject.shoeUnlocked})
        std::fill(flags->begin(), flags->end(), false);
    for (size_t i = 0; i < m_DataObject.currPlayerDress.size() && i < 3; ++i) m_DataObject.currPlayerDress[i] = 0;
    SetPlayerDress(std::vector<int>(m_DataObject.currPlayerDress));
    WriteFlagArray("topUnlocked", m_DataObject.topUnlocked);
    WriteFlagArray("bottomUnlocked", m_DataObject.bottomUnlocked);
    WriteFlagArray("shoeUnlocked", m_DataObject.shoeUnlocked);
    for (const char* k : {"stageStartLevel", "quesIndex", "currFriendPercent", "currLovePercent", "currStylePercent",
                          "currCareerStage", "upgrade1", "upgrade2", "upgrade3", "upgrade4", "decorData"})
        PlayerPrefs::DeleteKey(Key(k));
    Load();
}

void LocalDataManager::WritePauseTime() {
    PlayerPrefs::SetString(Key("PauseTime"), engine::Clock::LocalDateTimeText(engine::Clock::Now()));
    Log::Info("GAME SLEEP");
}

void LocalDataManager::OnApplicationQuit() { WritePauseTime(); }

void LocalDataManager::OnApplicationPause(bool paused) {
    if (paused) {
        WritePauseTime();
        return;
    }
    const auto now = engine::Clock::Now();
    const std::string t = PlayerPrefs::GetString(Key("PauseTime"), engine::Clock::LocalDateTimeText(now));
    Log::Info("GAME WAKE : " + t);
    const auto parsed = engine::Clock::ParseDateTime(t);
    if (!parsed) Log::Warning("save: pause time \"" + t + "\" does not parse; counting it as now");
    const auto since = parsed.value_or(now);
    const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(now - since).count();
    Log::Info("totalRemainTime " + std::to_string(minutes));
    if (GamePlayManager* gpm = GamePlayManager::Instance()) gpm->m_offlineMinutes = minutes;
}

} // namespace game
