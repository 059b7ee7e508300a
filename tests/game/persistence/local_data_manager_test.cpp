// The save-data store over the settings store: what a fresh install writes, version changes,
// arrays, the debug credit, minutes away, the progress reset, the stat clamps, and how a saved
// value that is not in its form falls back without touching anything else.
#include "harness/nursery.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/save_backups.h"
#include "engine/storage/save_text.h"
#include "game/day/game_play_manager.h"
#include "game/core/global_class.h"
#include "game/persistence/local_data_manager.h"
#include "game/ui/tutorial_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A folder for backups, removed with what is in it.
struct StorageFolder {
    StorageFolder() {
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
        // string. If it fails, path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "daycare-save-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~StorageFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, since
        // an exception leaving a destructor would end the whole test run.
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

using engine::Application;
using engine::LogLevel;
using game::LocalDataManager;
using game::PlayerData;

// Most save keys carry the application identifier as a prefix, but isFirstTime and PlayerName are
// stored bare, so the tests write those two without K.
std::string K(const std::string& suffix) { return Application::Identifier() + "." + suffix; }

// Gives one digit per flag, so {true, false, true} becomes "101". The length of the array shows as
// well, and two arrays of different sizes never compare equal.
std::string Flags(const std::vector<bool>& v) {
    std::string s;
    for (bool b : v) s += b ? '1' : '0';
    return s;
}

// Every field of the record, for a readable comparison.
std::string Snapshot(const PlayerData& d) {
    // Floats go through the stream's default six significant digits, so two records count as equal
    // when they agree to that precision. A field added to PlayerData must be added here too, or
    // the comparisons will not notice it.
    std::ostringstream o;
    o << "dayCount=" << d.dayCount << " stage=" << d.stageStartLevel << " gender=" << d.genderId << " crush=" << d.crushName
      << " ques=" << d.currQuesIndex << " curr=" << d.currDate << " target=" << d.targetDate << " friend=" << d.friendPercent
      << " love=" << d.lovePercent << " style=" << d.stylePercent << " credit=" << d.playerCredit << " up=" << d.upgradeIdleVal
      << "," << d.upgradeTapVal << "," << d.upgradeQuestVal << " dress=";
    for (int v : d.currPlayerDress) o << v << ";";
    o << " top=" << Flags(d.topUnlocked) << " bottom=" << Flags(d.bottomUnlocked) << " shoe=" << Flags(d.shoeUnlocked)
      << " decor=" << d.decorData.decorUpgradeLevel1 << "," << d.decorData.decorUpgradeLevel2 << "," << d.decorData.decorUpgradeLevel3;
    return o.str();
}

// The save store alone (with the tutorial state holder it loads into), over the harness's store.
class SaveStore : public testing::Test {
protected:
    // Separate from Load so that nothing exists until a test has seeded or damaged the store. All
    // three components share one object, and the tests then reach them through their static
    // Instance() functions.
    void BuildStore() {
        h.scene.Load([](engine::Scene& s) {
            engine::GameObject* o = s.CreateObject("Managers");
            o->AddComponent<LocalDataManager>();
            o->AddComponent<game::TutorialManager>();
            o->AddComponent<game::GamePlayManager>();
        });
        data = LocalDataManager::Instance();
        ASSERT_NE(data, nullptr);
    }
    void Load() {
        // Builds the scene on first use only, then reads whatever the store holds at that moment.
        // Any seeding has to come before this call to have an effect on the record.
        if (!data) BuildStore();
        data->Load();
    }
    // Looks for a piece of text in warning lines only, so the same text logged at another level
    // does not count.
    bool Warned(const std::string& fragment) const {
        for (const auto& line : h.log.Lines())
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // A store that has been played for a while, at the running version.
    void SeedPlayedStore() {
        // The values are chosen to differ from the defaults, such as 777 credits against 5000 and
        // 0.7 against 0.5. A key that falls back, or is read into the wrong field, therefore shows
        // up in the snapshot. PlayedRecord must be changed together with this list.
        auto& s = h.store();
        s.SetString(K("appVersion"), Application::Version());
        s.SetInt("isFirstTime", 0);
        s.SetString("PlayerName", "Robin");
        s.SetInt(K("VibLevel"), 0);
        // The two switches, the tutorial state and the player name load into GlobalClass and
        // TutorialManager, not into PlayerData. The snapshot does not cover them, and tests that
        // care check them one by one.
        s.SetInt(K("SoundVol"), 0);
        s.SetInt(K("TutorialState"), 3);
        s.SetString(K("PlayerCredit"), "777");
        s.SetInt(K("dayCount"), 4);
        s.SetInt(K("stageStartLevel"), 2);
        s.SetString(K("crushName"), "Sam");
        s.SetInt(K("genderId"), 1);
        s.SetString(K("playerDress"), "1|2|3");
        // The three flag arrays are shorter than the default fifteen, so a loader that padded or
        // cut them to the default length would be caught.
        s.SetString(K("topUnlocked"), "True|True|False");
        s.SetString(K("bottomUnlocked"), "True|False");
        s.SetString(K("shoeUnlocked"), "False|True");
        s.SetInt(K("targetDate"), 5);
        s.SetInt(K("currDate"), 6);
        s.SetInt(K("quesIndex"), 7);
        s.SetFloat(K("currFriendPercent"), 0.7f);
        s.SetFloat(K("currLovePercent"), 0.2f);
        s.SetFloat(K("currStylePercent"), 0.3f);
        s.SetInt(K("upgrade1"), 2);
        s.SetInt(K("upgrade2"), 3);
        s.SetInt(K("upgrade3"), 4);
        s.SetString(K("decorData"), R"({"decorUpgradeLevel1":1,"decorUpgradeLevel2":2,"decorUpgradeLevel3":3})");
    }
    // The record that SeedPlayedStore should load as. It also fixes the key mapping: upgrade1 is
    // the idle value, upgrade2 the tap value and upgrade3 the quest value.
    static PlayerData PlayedRecord() {
        PlayerData d;
        d.dayCount = 4;
        d.stageStartLevel = 2;
        d.genderId = 1;
        d.crushName = "Sam";
        d.currQuesIndex = 7;
        d.currDate = 6;
        d.targetDate = 5;
        d.friendPercent = 0.7f;
        d.lovePercent = 0.2f;
        d.stylePercent = 0.3f;
        d.playerCredit = "777";
        d.upgradeIdleVal = 2;
        d.upgradeTapVal = 3;
        d.upgradeQuestVal = 4;
        d.currPlayerDress = {1, 2, 3};
        d.topUnlocked = {true, true, false};
        d.bottomUnlocked = {true, false};
        d.shoeUnlocked = {false, true};
        d.decorData = {1, 2, 3};
        return d;
    }

    support::Harness h;
    // Null until BuildStore has run. The test framework makes a new fixture for each test, so no
    // test sees the pointer of another.
    LocalDataManager* data = nullptr;
};

// The exact set of keys and values a fresh run holds once the data is loaded, and the record.
TEST(SaveStoreFreshInstall, WritesTheFirstRunKeysAndNothingElse) {
    support::Nursery n;
    n.Boot();
    // Compares the whole store as text, so an extra key fails the test just as a missing or
    // different one does.
    EXPECT_EQ(n.Dump(), support::FreshInstallDump());
    EXPECT_TRUE(n.log.Contains("first time saving"));

    const PlayerData& d = LocalDataManager::GetPlayerData();
    // The raw field starts at -1 and DayCount() gives one more than it, so a fresh record reads as
    // day count 0. Code that mixes the two is off by one.
    EXPECT_EQ(d.dayCount, -1);
    EXPECT_EQ(LocalDataManager::DayCount(), 0);
    EXPECT_EQ(d.playerCredit, "5000");
    EXPECT_FLOAT_EQ(d.friendPercent, 0.5f);
    EXPECT_FLOAT_EQ(d.lovePercent, 0.15f);
    EXPECT_FLOAT_EQ(d.stylePercent, 0.15f);
    EXPECT_EQ(d.upgradeIdleVal, 1);
    EXPECT_EQ(d.upgradeTapVal, 1);
    EXPECT_EQ(d.upgradeQuestVal, 1);
    EXPECT_EQ(d.currPlayerDress, std::vector<int>(3, 0));
    EXPECT_EQ(d.crushName, "name");
    EXPECT_EQ(d.stageStartLevel, 1);
}

TEST(SaveStoreFreshInstall, SecondStartKeepsEverythingAndSkipsTheFirstRunStep) {
    support::Nursery n;
    n.Boot();
    // Neither of these values is what a first run writes, so if the second start repeated any of
    // that step they would be overwritten or lost.
    n.store().SetString(K("topUnlocked"), "True|True|False");
    n.store().SetString(K("somethingElse"), "kept");
    n.Restart();
    n.Boot();
    // The log carries on across Restart, so a count of one covers both starts: the line came from
    // the first and was not repeated by the second.
    EXPECT_EQ(n.log.Count("first time saving"), 1);
    EXPECT_EQ(n.store().GetString(K("topUnlocked")), "True|True|False");
    EXPECT_EQ(n.store().GetString(K("somethingElse")), "kept");
    EXPECT_EQ(LocalDataManager::GetPlayerData().topUnlocked, (std::vector<bool>{true, true, false}));
}

TEST_F(SaveStore, ProgressWithoutAVersionIsWipedAndStartsFresh) {
    SeedPlayedStore();
    // The version key is what separates a known store from an unknown one. Taking it away while
    // the progress stays makes Load treat everything else as unusable.
    h.store().DeleteKey(K("appVersion"));
    Load();
    EXPECT_EQ(h.store().GetString(K("appVersion")), Application::Version());
    // The wipe removes the key and the first-run step does not write it again, so the -1 checked
    // below comes from the default and not from the store.
    EXPECT_FALSE(h.store().HasKey(K("dayCount")));
    EXPECT_FALSE(h.store().HasKey("PlayerName"));
    EXPECT_TRUE(h.log.Contains("first time saving"));
    const PlayerData& d = data->m_DataObject;
    EXPECT_EQ(d.dayCount, -1);
    EXPECT_EQ(d.playerCredit, "5000");
    // Fifteen flags with only the first set is the fresh-install state. It differs from the
    // fallback for a damaged array, which has every flag off.
    EXPECT_EQ(Flags(d.topUnlocked), "100000000000000");
    // The seeded value was 0, so reading 1 here shows that the wipe takes the settings as well as
    // the progress.
    EXPECT_EQ(game::GlobalClass::VibrationLevel, 1);
}

// The wipe of a store without a version says what goes and keeps a backup to restore it from.
TEST_F(SaveStore, TheVersionWipeWarnsNamingWhatGoesAndBacksUpFirst) {
    SeedPlayedStore();
    h.store().DeleteKey(K("appVersion"));
    // Taken after the version key is removed, because the backup has to match the store exactly as
    // Load finds it.
    const std::string before = h.Dump();
    StorageFolder folder;
    engine::SaveBackups backups(folder.path + "/backups");
    // PlayerPrefs holds a plain pointer to this local object. It is set back to null right after
    // Load, so later saves cannot reach a backup store that has gone out of scope.
    engine::PlayerPrefs::UseBackups(&backups);
    Load();
    engine::PlayerPrefs::UseBackups(nullptr);
    ASSERT_EQ(backups.Names().size(), 1u);
    const std::string name = backups.Names()[0];
    EXPECT_NE(name.find("before-wipe"), std::string::npos);
    // Opens the backup as a store of its own and compares the full dump, which proves that the
    // copy was made before anything was deleted.
    EXPECT_EQ(engine::DumpStore(*engine::SettingsStore::OpenReadOnly(backups.StoreFileOf(name))), before);
    bool named = false;
    for (const auto& line : h.log.Lines())
        named = named || (line.level == LogLevel::Warning && line.text.find("is wiped") != std::string::npos &&
                          line.text.find("777 credits, day 6, 24 keys (PlayerName, isFirstTime, ") != std::string::npos &&
                          line.text.find(name) != std::string::npos);
    // The lambda runs only when the expectation fails, and then prints the whole log to show what
    // was said instead.
    EXPECT_TRUE(named) << [&] {
        std::string all;
        for (const auto& line : h.log.Lines()) all += line.text + "\n";
        return all;
    }();
    EXPECT_FALSE(h.store().HasKey(K("dayCount")));
}

TEST_F(SaveStore, AFreshInstallIsNotCalledAWipe) {
    // An empty store has no version key either, so a missing version alone must not bring up the
    // wipe warning. There has to be something to lose.
    Load();
    EXPECT_FALSE(h.log.AnyContaining("is wiped"));
}

TEST_F(SaveStore, ArrayWritesTheStoreRefusesReturnFalseAndSaySo) {
    Load();
    // A store opened read-only refuses every write, which stands in for a failing disk. It
    // replaces the active store only after Load, so the record is already filled.
    const auto refusing = engine::SettingsStore::OpenReadOnly(":memory:");
    engine::PlayerPrefs::Use(refusing.get());
    EXPECT_FALSE(data->SetUnlockPlayerDress(0, 1));
    EXPECT_FALSE(data->SetPlayerDress({1, 2, 3}));
    // The harness's store goes back in before the last write, and before the refusing store is
    // destroyed at the end of the test.
    engine::PlayerPrefs::Use(&h.store());
    // The setter changes the record first and does not undo it when the write fails. After a false
    // result the record and the store differ until a later write succeeds.
    EXPECT_TRUE(data->m_DataObject.topUnlocked[1]) << "the record keeps the new value";
    EXPECT_TRUE(h.log.AnyContaining("save: writing the array " + K("topUnlocked") + " failed"));
    EXPECT_TRUE(h.log.AnyContaining("save: writing the array " + K("playerDress") + " failed"));
    // The piece is already unlocked in the record, yet the call still writes the array and returns
    // true. Repeating a failed unlock is thus a way to get it saved.
    EXPECT_TRUE(data->SetUnlockPlayerDress(0, 1));
}

TEST_F(SaveStore, WarningsEscapeStoredTextAndCutItShort) {
    SeedPlayedStore();
    // The value is 9 bytes of control codes and text plus 5000 filler bytes, 5009 in all. The
    // warning keeps the first 200 and reports the other 4809, counted before escaping.
    h.store().SetString(K("topUnlocked"), "\x1b[2J\nTrue" + std::string(5000, 'x'));
    Load();
    std::string warning;
    for (const auto& line : h.log.Lines())
        if (line.text.find(K("topUnlocked")) != std::string::npos) warning = line.text;
    // The doubled backslashes look for the escape sequences spelled out as visible characters. The
    // two checks below make sure the raw bytes are gone.
    EXPECT_NE(warning.find("\\x1b[2J\\nTrue"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos);
    EXPECT_EQ(warning.find('\x1b'), std::string::npos);
    // The limit is on the whole line, so it leaves room for the key name and for escapes that take
    // more space than the bytes they replace.
    EXPECT_LT(warning.size(), 400u);
    EXPECT_NE(warning.find("(+4809 bytes)"), std::string::npos) << warning;
}

TEST_F(SaveStore, AnOlderVersionKeepsAllProgressAndRecordsTheNewVersion) {
    SeedPlayedStore();
    // A version that differs from the running one is not a reason to wipe; only a missing one is.
    // Load replaces it and leaves the rest alone.
    h.store().SetString(K("appVersion"), "0.0.1");
    Load();
    EXPECT_EQ(h.store().GetString(K("appVersion")), Application::Version());
    EXPECT_EQ(Snapshot(data->m_DataObject), Snapshot(PlayedRecord()));
    EXPECT_FALSE(h.log.Contains("first time saving"));
    EXPECT_EQ(game::GlobalClass::PlayerName, "Robin");
    EXPECT_EQ(game::GlobalClass::VibrationLevel, 0);
    EXPECT_EQ(game::GlobalClass::SoundVoulme, 0);
    EXPECT_EQ(game::TutorialManager::Instance()->currState, 3);
}

TEST_F(SaveStore, AVersionKeyOfAnotherTypeStillKeepsTheProgress) {
    SeedPlayedStore();
    // An integer sits where text is expected. The key still counts as present, so the store is not
    // taken for one without a version, and the progress survives.
    h.store().SetInt(K("appVersion"), 3);
    Load();
    EXPECT_EQ(h.store().GetString(K("appVersion")), Application::Version());
    EXPECT_EQ(Snapshot(data->m_DataObject), Snapshot(PlayedRecord()));
    EXPECT_FALSE(h.log.Contains("first time saving"));
}

TEST_F(SaveStore, TheDayCountStopsAtItsLargestValue) {
    SeedPlayedStore();
    // Starts one below the limit, so the first level-up reaches it and the second has to stay
    // there. Record and store are both checked, since OnLevelUp changes the two.
    h.store().SetInt(K("dayCount"), LocalDataManager::kMaxDayCount - 1);
    Load();
    data->OnLevelUp();
    data->OnLevelUp();
    EXPECT_EQ(data->m_DataObject.dayCount, LocalDataManager::kMaxDayCount);
    EXPECT_EQ(h.store().GetInt(K("dayCount")), LocalDataManager::kMaxDayCount);
}

TEST_F(SaveStore, AStoredUnlockArrayKeepsItsLengthAndOutOfRangeUnlocksAreIgnored) {
    SeedPlayedStore();
    // Ten flags instead of fifteen, with only the last one set, so both a changed length and a
    // lost tail would show.
    h.store().SetString(K("topUnlocked"), "False|False|False|False|False|False|False|False|False|True");
    Load();
    ASSERT_EQ(data->m_DataObject.topUnlocked.size(), 10u);
    // Index 12 would fit the default fifteen but not these ten. The bound is the size of the
    // loaded array, and going past it gives false and a warning and does not grow the array.
    EXPECT_FALSE(data->SetUnlockPlayerDress(0, 12));
    EXPECT_TRUE(Warned(K("topUnlocked")));
    EXPECT_TRUE(data->SetUnlockPlayerDress(0, 0));
    EXPECT_EQ(data->m_DataObject.topUnlocked.size(), 10u);
    // Unlocking a valid index rewrites the whole array as text, with the other nine flags as they
    // were.
    EXPECT_EQ(h.store().GetString(K("topUnlocked")), "True|False|False|False|False|False|False|False|False|True");
}

TEST_F(SaveStore, DebugBuildsLoadTheFixedCreditWithoutReadingTheKey) {
    SeedPlayedStore();
    // The flag has to be set before Load, because the credit is chosen while loading.
    game::GlobalClass::isDebug = true;
    Load();
    EXPECT_EQ(data->m_DataObject.playerCredit, "200000000000");
    // The fixed credit lives in the record only, so the player's own 777 is still there for a
    // later start without the flag.
    EXPECT_EQ(h.store().GetString(K("PlayerCredit")), "777");
}

TEST_F(SaveStore, ResetClearsProgressAndLocksEveryPiece) {
    Load();  // fresh: the first piece of each kind is unlocked
    // These three calls move the store away from its fresh state, so that the reset has an unlock,
    // a credit and a day to undo.
    data->SetUnlockPlayerDress(1, 3);
    data->SaveCredits(engine::Credit(123456));
    data->OnLevelUp();
    data->OnResetGame();
    const PlayerData& d = data->m_DataObject;
    const std::string locked = "False|False|False|False|False|False|False|False|False|False|False|False|False|False|False";
    // The arrays are written out as locked instead of being deleted, and the first piece is locked
    // too, unlike after a fresh install.
    for (const char* key : {"topUnlocked", "bottomUnlocked", "shoeUnlocked"}) EXPECT_EQ(h.store().GetString(K(key)), locked) << key;
    EXPECT_EQ(Flags(d.topUnlocked) + Flags(d.bottomUnlocked) + Flags(d.shoeUnlocked), std::string(45, '0'));
    // The credit and the day count are handled the other way: their keys are removed and the
    // record goes back to the defaults.
    EXPECT_FALSE(h.store().HasKey(K("PlayerCredit")));
    EXPECT_FALSE(h.store().HasKey(K("dayCount")));
    EXPECT_EQ(d.playerCredit, "5000");
    EXPECT_EQ(d.dayCount, -1);
    EXPECT_EQ(h.store().GetString(K("playerDress")), "0|0|0");
    // Settings outlive a reset, and the count of one below shows that the first-run step is not
    // run a second time.
    EXPECT_TRUE(h.store().HasKey(K("VibLevel")));
    EXPECT_EQ(h.log.Count("first time saving"), 1);
}

TEST_F(SaveStore, StatSettersClampAndSaveStatsWritesTheClampedValues) {
    Load();
    // One value above the range, one below and one inside: 1.2 becomes 1, -0.5 becomes 0 and 0.25
    // is kept. All three results are exact in binary, so plain equality works.
    LocalDataManager::SetCurrLove(1.2f);
    LocalDataManager::SetCurrFriendZone(-0.5f);
    LocalDataManager::SetCurrStyle(0.25f);
    EXPECT_EQ(LocalDataManager::CurrLove(), 1.0f);
    EXPECT_EQ(LocalDataManager::CurrFriendZone(), 0.0f);
    EXPECT_EQ(LocalDataManager::CurrStyle(), 0.25f);
    EXPECT_FALSE(h.store().HasKey(K("currLovePercent"))) << "the setters save nothing";
    // The setters change only memory, so a caller that wants the stats to last must follow them
    // with SaveStats, which writes all three.
    data->SaveStats();
    EXPECT_EQ(h.store().GetFloat(K("currLovePercent")), 1.0f);
    EXPECT_EQ(h.store().GetFloat(K("currFriendPercent")), 0.0f);
    EXPECT_EQ(h.store().GetFloat(K("currStylePercent")), 0.25f);
}

// One saved value out of its form: that key's default (and a warning naming it), every other
// value loaded as saved, and nothing in the store rewritten.
struct BadValue {
    const char* name;
    // Runs on the played store before Load and changes a single key.
    std::function<void(engine::SettingsStore&)> corrupt;
    std::function<void(PlayerData&)> expect;  // applied to the played record
    // False marks values that look odd but are accepted, and for those a warning is itself a
    // failure.
    bool warns;
    // The key without its prefix, as it must appear in the warning.
    const char* key;
};

// Lets the test framework print a case by name; without it the struct would be shown as raw bytes.
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

// SaveStore already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SaveStoreBadValue : public SaveStore, public testing::WithParamInterface<BadValue> {};

TEST_P(SaveStoreBadValue, FallsBackForThatKeyOnly) {
    const BadValue& c = GetParam();
    SeedPlayedStore();
    c.corrupt(h.store());
    // Taken after the damage, so the equal dump at the end means that Load left even the bad value
    // in the store and did not replace it with the default.
    const std::string before = h.Dump();
    Load();
    PlayerData expected = PlayedRecord();
    c.expect(expected);
    EXPECT_EQ(Snapshot(data->m_DataObject), Snapshot(expected));
    EXPECT_EQ(Warned(K(c.key)), c.warns);
    EXPECT_EQ(h.Dump(), before);
}

// A damaged flag array locks all fifteen pieces, including the first one that a fresh install
// gives away.
const std::vector<bool> kLocked(15, false);
const std::vector<int> kNoDress(3, 0);

// An array or decor value is taken whole or not at all: "1|x|3" gives three zeros, not 1, 0, 3.
// Extra entries, blanks and other letter cases are accepted, and decor levels left out read as 0.
// The large numbers catch silent narrowing: 18446744073709551615 would turn into -1 in 32 bits,
// and -2147483649 is one below the smallest int. A day count is refused below -1 as well as above
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveStoreBadValue,
    testing::Values(
        BadValue{"FlagWordUnknown", [](auto& s) { s.SetString(K("topUnlocked"), "True|Maybe|False"); },
                 [](PlayerData& d) { d.topUnlocked = kLocked; }, true, "topUnlocked"},
        BadValue{"FlagArrayEmptyText", [](auto& s) { s.SetString(K("topUnlocked"), ""); },
                 [](PlayerData& d) { d.topUnlocked = kLocked; }, true, "topUnlocked"},
        BadValue{"FlagArrayCommas", [](auto& s) { s.SetString(K("bottomUnlocked"), "True,False"); },
                 [](PlayerData& d) { d.bottomUnlocked = kLocked; }, true, "bottomUnlocked"},
        BadValue{"FlagArrayAsInt", [](auto& s) { s.SetInt(K("shoeUnlocked"), 1); },
                 [](PlayerData& d) { d.shoeUnlocked = kLocked; }, true, "shoeUnlocked"},
        BadValue{"FlagArrayBlanksAndCase", [](auto& s) { s.SetString(K("topUnlocked"), " true |FALSE| True"); },
                 [](PlayerData& d) { d.topUnlocked = {true, false, true}; }, false, "topUnlocked"},
        BadValue{"IntArrayLetter", [](auto& s) { s.SetString(K("playerDress"), "1|x|3"); },
                 [](PlayerData& d) { d.currPlayerDress = kNoDress; }, true, "playerDress"},
        BadValue{"IntArrayEmptyPiece", [](auto& s) { s.SetString(K("playerDress"), "1||3"); },
                 [](PlayerData& d) { d.currPlayerDress = kNoDress; }, true, "playerDress"},
        BadValue{"IntArrayBeyond32Bits", [](auto& s) { s.SetString(K("playerDress"), "99999999999|1|2"); },
                 [](PlayerData& d) { d.currPlayerDress = kNoDress; }, true, "playerDress"},
        BadValue{"IntArrayAsFloat", [](auto& s) { s.SetFloat(K("playerDress"), 1.5f); },
                 [](PlayerData& d) { d.currPlayerDress = kNoDress; }, true, "playerDress"},
        BadValue{"IntArrayLongerThanDefault", [](auto& s) { s.SetString(K("playerDress"), "4|-5|6|7"); },
                 [](PlayerData& d) { d.currPlayerDress = {4, -5, 6, 7}; }, false, "playerDress"},
        BadValue{"DecorNotJson", [](auto& s) { s.SetString(K("decorData"), "{not json"); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorAList", [](auto& s) { s.SetString(K("decorData"), "[1,2,3]"); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorLevelAsText", [](auto& s) { s.SetString(K("decorData"), R"({"decorUpgradeLevel1":"3"})"); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorLevelFraction", [](auto& s) { s.SetString(K("decorData"), R"({"decorUpgradeLevel1":1.5})"); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorLevelNear2To64", [](auto& s) { s.SetString(K("decorData"), R"({"decorUpgradeLevel1":18446744073709551615})"); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorLevelBeyond32Bits", [](auto& s) { s.SetString(K("decorData"), R"({"decorUpgradeLevel3":-2147483649})"); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorAsInt", [](auto& s) { s.SetInt(K("decorData"), 5); },
                 [](PlayerData& d) { d.decorData = {}; }, true, "decorData"},
        BadValue{"DecorPartial", [](auto& s) { s.SetString(K("decorData"), R"({"decorUpgradeLevel2":4})"); },
                 [](PlayerData& d) { d.decorData = {0, 4, 0}; }, false, "decorData"},
        BadValue{"DayCountAsText", [](auto& s) { s.SetString(K("dayCount"), "5"); },
                 [](PlayerData& d) { d.dayCount = -1; }, true, "dayCount"},
        BadValue{"DayCountBeyondReach", [](auto& s) { s.SetInt(K("dayCount"), 2147483647); },
                 [](PlayerData& d) { d.dayCount = -1; }, true, "dayCount"},
        BadValue{"DayCountBelowFresh", [](auto& s) { s.SetInt(K("dayCount"), -7); },
                 [](PlayerData& d) { d.dayCount = -1; }, true, "dayCount"},
        BadValue{"PercentAsText", [](auto& s) { s.SetString(K("currLovePercent"), "high"); },
                 [](PlayerData& d) { d.lovePercent = 0.15f; }, true, "currLovePercent"},
        BadValue{"CreditAsInt", [](auto& s) { s.SetInt(K("PlayerCredit"), 42); },
                 [](PlayerData& d) { d.playerCredit = "5000"; }, true, "PlayerCredit"},
        BadValue{"UpgradeAsFloat", [](auto& s) { s.SetFloat(K("upgrade1"), 2.0f); },
                 [](PlayerData& d) { d.upgradeIdleVal = 1; }, true, "upgrade1"}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

TEST_F(SaveStore, AVibrationSwitchOfTheWrongTypeFallsBackToOn) {
    SeedPlayedStore();
    // The word is not interpreted: text under an integer key gives the default of 1, although it
    // says "off" and the seeded value was 0. The sound switch next to it keeps its 0.
    h.store().SetString(K("VibLevel"), "off");
    Load();
    EXPECT_EQ(game::GlobalClass::VibrationLevel, 1);
    EXPECT_EQ(game::GlobalClass::SoundVoulme, 0);
    EXPECT_TRUE(Warned(K("VibLevel")));
}

// Minutes away, measured when the application resumes (through the real scene's handlers).
struct Away {
    const char* name;
    const char* pauseText;  // null: paused by the application itself; "" : no pause time stored
    std::chrono::seconds away;
    // Whole minutes, with the rest cut off.
    long long minutes;
    bool warns;
};

void PrintTo(const Away& c, std::ostream* os) { *os << c.name; }

class MinutesAway : public testing::TestWithParam<Away> {};

TEST_P(MinutesAway, AreMeasuredOnResume) {
    const Away& c = GetParam();
    support::Nursery n;
    n.Boot();
    using namespace std::chrono;
    const auto t0 = *engine::Clock::ParseDateTime("2026-03-01T09:30:00Z");
    // The clock is fixed before the pause, because the pause time is taken from it.
    engine::Clock::SetNow(t0);
    if (c.pauseText == nullptr) {
        n.scene.BroadcastPause(true);
        EXPECT_TRUE(n.log.Contains("GAME SLEEP"));
    } else if (*c.pauseText) {
        // Puts the text straight into the store in place of a real pause, so the resume has to
        // cope with whatever form it has.
        n.store().SetString(K("PauseTime"), c.pauseText);
    }
    engine::Clock::SetNow(t0 + c.away);
    // Drops the lines from the start and the pause, so the checks below see only what the resume
    // logs.
    n.log.Clear();
    n.scene.BroadcastPause(false);
    EXPECT_EQ(game::GamePlayManager::Instance()->m_offlineMinutes, c.minutes);
    EXPECT_TRUE(n.log.Contains("totalRemainTime " + std::to_string(c.minutes)));
    EXPECT_TRUE(n.log.AnyContaining("GAME WAKE : "));
    bool warned = false;
    // A warning of any kind counts, so the cases that expect none also fail on an unrelated one.
    for (const auto& line : n.log.Lines()) warned = warned || line.level == LogLevel::Warning;
    EXPECT_EQ(warned, c.warns);
}

// The first case is 7530 seconds, or 125.5 minutes, which gives 125; 59 seconds gives 0. A missing
// pause time means 0 without a warning, while text that cannot be parsed means 0 with one. In the
// last case the clock does not move: from 08:00 UTC to the fixed 09:30 is 90 minutes.
INSTANTIATE_TEST_SUITE_P(
    Table, MinutesAway,
    testing::Values(Away{"TwoHoursFive", nullptr, std::chrono::seconds(2 * 3600 + 5 * 60 + 30), 125, false},
                    Away{"UnderAMinute", nullptr, std::chrono::seconds(59), 0, false},
                    Away{"NoPauseTime", "", std::chrono::seconds(3600), 0, false},
                    Away{"Unparsable", "yesterday at noon", std::chrono::seconds(3600), 0, true},
                    // The offset in the text fixes the instant: 10:00 at +02:00 is 08:00 UTC.
                    Away{"OtherTimeZone", "2026-03-01T10:00:00+02:00", std::chrono::seconds(0), 90, false}),
    [](const testing::TestParamInfo<Away>& info) { return std::string(info.param.name); });

} // namespace
