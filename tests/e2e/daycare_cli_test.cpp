// The daycare binary from the outside: its command line, the save on disk across runs, what it
// says, and how it refuses bad content.
#include "e2e/daycare_e2e.h"

#include "content/nursery_scene.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using support::ProcessResult;
using support::RunDaycare;
using e2e::Daycare;
using e2e::Lines;
using support::TempDir;
namespace fs = std::filesystem;

// Runs the daycare binary as a separate process and judges it by its exit code, its two output
// streams and the save it leaves. The tests lean on the Daycare fixture: Play runs a headless
// session on the test's own data folder, DumpSave reads that save through a further run, and
// WithoutPauseTime drops the line that differs from run to run. Two tables feed parameterized
// suites: one pairs a command line with a text its refusal must contain, the other pairs an edit
// of one asset file with the texts its error must contain. Tests that alter a save play first, so
// that there is a dump to edit and import.
struct BadArgs {
    std::vector<std::string> args;
    std::string named;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadArgs. The brackets keep an empty argument or a leading blank visible in a failure report.
void PrintTo(const BadArgs& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << '[' << engine::Log::OneLine(a) << ']';
}

// WithParamInterface rather than TestWithParam, because Daycare already derives from testing::Test
// and a second Test base would clash. Each row gets a fixture object, and so a TempDir, of its
// own.
class BadArguments : public Daycare, public testing::WithParamInterface<BadArgs> {};

TEST_P(BadArguments, ExitWithCodeTwoAndOneLineNamingTheArgument) {
    const ProcessResult r = RunDaycare(GetParam().args, dir);
    EXPECT_EQ(r.exitCode, 2);
    // One line exactly, even for the row whose argument holds a newline: that row expects the
    // escaped form, backslash and n, in the message.
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // No row names a usable data folder, so the place to look is the xdg folder inside the test's
    // own folder, not Data().
    EXPECT_FALSE(fs::exists(dir.File("xdg"))) << "nothing was saved";
}

// The second member of a row is the least its message must contain: the option, the bad value, or
// for a lone --skill or --at the option it depends on. Limits are tried one step outside:
// 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, and 100000001 is
// one above a hundred million. --dump-save and --import-save appear in both orders, each time
// expecting the later one to be named. There is no name generator, so tests are numbered by
// position and a row put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    testing::Values(BadArgs{{"--bogus"}, "--bogus"}, BadArgs{{"--bo\ngus"}, "\"--bo\\ngus\""}, BadArgs{{"--headless", "-x"}, "-x"},
                    BadArgs{{"--seconds", "abc"}, "abc"}, BadArgs{{"--seconds"}, "--seconds"},
                    BadArgs{{"--seconds", "-3"}, "--seconds"}, BadArgs{{"--seconds", "inf"}, "inf"},
                    BadArgs{{"--seconds", "2e17"}, "2e17"}, BadArgs{{"--seconds", "0x10"}, "0x10"},
                    BadArgs{{"--seconds", " 3"}, "--seconds"}, BadArgs{{"--seconds", "3 "}, "--seconds"},
                    BadArgs{{"--seconds", "+3"}, "+3"}, BadArgs{{"--seconds", "1."}, "--seconds"},
                    BadArgs{{"--seconds", "200000000000000000"}, "--seconds"}, BadArgs{{"--seconds", "nan"}, "nan"},
                    BadArgs{{"--seconds", "0"}, "above 0"}, BadArgs{{"--seconds", "0.000"}, "above 0"},
                    BadArgs{{"--seed", "-1"}, "--seed"}, BadArgs{{"--seed", "12x"}, "12x"},
                    BadArgs{{"--seed", "0x1f"}, "0x1f"}, BadArgs{{"--seed", " 7"}, "--seed"},
                    BadArgs{{"--seed", "+7"}, "+7"}, BadArgs{{"--seed", "18446744073709551616"}, "--seed"},
                    BadArgs{{"--window", "10x10"}, "--window"}, BadArgs{{"--window", "0x21cx960"}, "--window"},
                    BadArgs{{"--window", " 540x960"}, "--window"}, BadArgs{{"--window", "540x"}, "--window"},
                    BadArgs{{"--data-dir", ""}, "--data-dir"}, BadArgs{{"--at", "soon"}, "--at"},
                    BadArgs{{"--import-save"}, "--import-save"}, BadArgs{{"--seconds", "3", "--seconds", "4"}, "twice"},
                    BadArgs{{"--headless", "--screenshot", "x.png"}, "--screenshot"},
                    BadArgs{{"--dump-save", "--import-save", "x.txt"}, "--import-save"},
                    BadArgs{{"--import-save", "x.txt", "--dump-save"}, "--dump-save"},
                    BadArgs{{"--dump-save", "--version"}, "--version"},
                    BadArgs{{"--dump-save", "--seconds", "3"}, "--seconds"},
                    BadArgs{{"--import-save", "x.txt", "--narrate"}, "--narrate"},
                    BadArgs{{"--at", "2"}, "--screenshot"}, BadArgs{{"--headless", "--days", "3"}, "--autoplay"},
                    BadArgs{{"--skill", "poor"}, "--autoplay"}, BadArgs{{"--take", "3x"}, "--autoplay"}, BadArgs{{"--buy"}, "--autoplay"},
                    BadArgs{{"--autoplay", "--days", "2.5"}, "2.5"}, BadArgs{{"--autoplay", "--days", "0"}, "--days"},
                    BadArgs{{"--autoplay", "--days", "-1"}, "--days"}, BadArgs{{"--autoplay", "--skill", "great"}, "great"},
                    BadArgs{{"--autoplay", "--take", "2x"}, "2x"},
                    BadArgs{{"--monkey", "0"}, "--monkey"}, BadArgs{{"--monkey", "1e4"}, "1e4"},
                    BadArgs{{"--monkey", "100000001"}, "--monkey"}, BadArgs{{"--monkey"}, "--monkey"},
                    BadArgs{{"--dump-save", "--monkey", "10"}, "--monkey"},
                    BadArgs{{"--headless", "--monkey", "10", "--autoplay"}, "--autoplay"},
                    BadArgs{{"--backups", "--dump-save"}, "--dump-save"},
                    BadArgs{{"--restore-backup"}, "--restore-backup"}, BadArgs{{"--backups", "--seconds", "3"}, "--seconds"},
                    BadArgs{{"--restore-backup", "x", "--import-save", "y"}, "--import-save"}));

TEST_F(Daycare, AFreshRunSavesTheFirstRunKeysAndThePauseTime) {
    const ProcessResult r = Play(4);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("[info] first time saving"), std::string::npos);
    std::string pauseLine;
    // The pause time is taken out before comparing, since it holds the wall clock, and is handed
    // back through pauseLine for the checks below. Without such a line pauseLine stays empty and
    // the field count fails.
    EXPECT_EQ(WithoutPauseTime(DumpSave(), &pauseLine), support::FreshInstallDump());
    // Splits the line at its tabs into key, type and value. getline yields no last field when
    // nothing follows the final tab, so an empty value gives two fields and fails the count of
    // three.
    const std::vector<std::string> fields = [&] {
        std::vector<std::string> f;
        std::istringstream in(pauseLine);
        for (std::string s; std::getline(in, s, '\t');) f.push_back(s);
        return f;
    }();
    ASSERT_EQ(fields.size(), 3u) << pauseLine;
    EXPECT_EQ(fields[1], "text");
    // The value depends on when the run ended, so the test asks only that the game's own parser
    // accepts it.
    EXPECT_TRUE(engine::Clock::ParseDateTime(fields[2]).has_value()) << fields[2];
}

TEST_F(Daycare, ASecondRunKeepsTheSaveAndSkipsTheFirstRunStep) {
    ASSERT_EQ(Play(4).exitCode, 0);
    // Taken between the two runs and without the pause time, which the second run may renew; every
    // other line has to survive unchanged.
    const std::string first = WithoutPauseTime(DumpSave());
    const ProcessResult r = Play(4);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("first time saving"), std::string::npos) << r.err;
    EXPECT_EQ(WithoutPauseTime(DumpSave()), first);
}

TEST_F(Daycare, AStoreOfGarbageIsMovedAsideAndTheGameStartsFresh) {
    fs::create_directories(Data());
    // Text without the header of an SQLite database, followed by three control bytes, so that the
    // comparison below also shows that the file was kept byte for byte.
    const std::string garbage = "this is not a save file\n\x01\x02\x03";
    support::WriteFile(Data() + "/save.db", garbage);
    const ProcessResult r = Play(4);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<fs::path> aside;
    // The rest of the name after the prefix is not fixed, so the folder is searched. rfind with
    // position 0 matches only at the start of the name.
    for (const auto& e : fs::directory_iterator(Data()))
        if (e.path().filename().string().rfind("save.db.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(support::ReadFile(aside[0].string()), garbage);
    // The log has to give the new name, so that a player can find the old file again.
    EXPECT_NE(r.err.find(aside[0].filename().string()), std::string::npos) << r.err;
    // Past the file set aside, the run must leave just what a first run on an empty folder leaves.
    EXPECT_EQ(WithoutPauseTime(DumpSave()), support::FreshInstallDump());
}

TEST_F(Daycare, NarrationSaysTheBannerCreditsAfterTheSplash) {
    const ProcessResult r = Play(4, {"--narrate"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The group catches the narration's time stamp in seconds with two decimals.
    const std::regex line(R"(\[say\] (\d+\.\d\d) MainCanvas/TopBanner/CreditText \| 5K)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, line)) << r.out;
    // Together with the next check this accepts 2.50 to 2.59, as the stamp has two decimals.
    EXPECT_GE(std::stod(m[1].str()), 2.5);
    EXPECT_LT(std::stod(m[1].str()), 2.6);
}

TEST_F(Daycare, AMalformedImportChangesNothingAndNamesTheLine) {
    ASSERT_EQ(Play(3).exitCode, 0);
    const std::string before = DumpSave();
    const std::string file = dir.File("backup.txt");
    support::WriteFile(file, "isFirstTime\tint\t0\norg.example.daycare.SoundVol\tint\t1\norg.example.daycare.dayCount\tint\tlots\n");
    const ProcessResult r = RunDaycare({"--import-save", file, "--data-dir", Data()}, dir);
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    // The whole dump is compared, pause time included, because no session runs between the two
    // dumps.
    EXPECT_EQ(DumpSave(), before);
}

TEST_F(Daycare, ABackupRestoresThroughImport) {
    ASSERT_EQ(Play(4).exitCode, 0);
    std::string backup;
    // Swaps the value of one line and keeps the order of all the others, which the exact
    // comparison after the import needs. The dot before the name and the tab after it keep the
    // search from matching a longer key that merely contains PlayerCredit.
    for (const std::string& line : Lines(DumpSave()))
        backup += (line.find(".PlayerCredit\t") != std::string::npos ? "org.example.daycare.PlayerCredit\ttext\t1234567" : line) + "\n";
    const std::string file = dir.File("backup.txt");
    support::WriteFile(file, backup);
    const ProcessResult imported = RunDaycare({"--import-save", file, "--data-dir", Data()}, dir);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Import and dump are exact inverses here: same keys, types, values and order, and the old
    // pause time is carried over too.
    EXPECT_EQ(DumpSave(), backup);
    const ProcessResult r = Play(4, {"--narrate"});
    // 1234567 is 1.234567 million, shown rounded to three decimals as 1.235M.
    EXPECT_NE(r.out.find("MainCanvas/TopBanner/CreditText | 1.235M"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("first time saving"), std::string::npos);
}

// What the narration says of the day's board: the masthead and nine pay ranges of that day.
void ExpectBoardSaid(const std::string& out, const std::string& masthead, const std::set<int>& lows, const std::set<int>& highs) {
    EXPECT_NE(out.find("MainCanvas/ClassifiedScreen/Base/Masthead | " + masthead), std::string::npos) << out;
    // Group 1 is the low end of an ad's pay and group 2 the high end. Page and ad numbers are
    // matched as single digits.
    const std::regex reward(R"(ClassifiedScreen/Base/Scroller/Content/Page\d/Ad\d/Reward \| (\d+)\$ - (\d+)\$)");
    int ads = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), reward); it != std::sregex_iterator(); ++it, ++ads) {
        // Low and high ends are each looked up in their own set; which low belongs with which high
        // is not part of the check.
        EXPECT_TRUE(lows.count(std::stoi((*it)[1].str()))) << (*it)[0].str();
        EXPECT_TRUE(highs.count(std::stoi((*it)[2].str()))) << (*it)[0].str();
    }
    // Without this count, a narration with no ads at all would pass, as the loop would have
    // nothing to check.
    EXPECT_EQ(ads, 9) << out;
}

TEST_F(Daycare, NarrationOfAFreshGameSaysDayOneAndItsPayRanges) {
    const ProcessResult r = Play(6, {"--narrate"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectBoardSaid(r.out, "DAY 1", {35, 40, 45}, {50, 55, 60});
}

TEST_F(Daycare, NarrationOfASaveOnDayCountNineSaysDayElevenAndItsPayRanges) {
    ASSERT_EQ(Play(3).exitCode, 0);
    std::string save;
    // The old dayCount line is left out so that the key appears once in the import, with the value
    // appended below.
    for (const std::string& line : Lines(DumpSave()))
        if (line.find(".dayCount\t") == std::string::npos) save += line + "\n";
    save += "org.example.daycare.dayCount\tint\t9\n";
    const std::string file = dir.File("day9.txt");
    support::WriteFile(file, save);
    ASSERT_EQ(RunDaycare({"--import-save", file, "--data-dir", Data()}, dir).exitCode, 0);
    const ProcessResult r = Play(6, {"--narrate"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The day shown is the stored count plus two, so 9 gives day 11. Each end of the ranges is
    // three times that of day 1: 35 becomes 105 and 60 becomes 180.
    ExpectBoardSaid(r.out, "DAY 11", {105, 120, 135}, {150, 165, 180});
}

// Bad content stops the start-up with a message naming the file and the entry; the save is kept.
struct BadContent {
    // Also becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // Path relative to the assets folder, subfolder included, as in ui/welcome_back.json.
    const char* file;
    std::string from, to;  // a text replaced in the copied file
    // Each of these must appear somewhere in stderr, in any order.
    std::vector<std::string> named;
};

// Prints the case's name where GoogleTest would otherwise dump the bytes of the struct.
void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }

// The last four of the twelve babies: without them the board's nine ads lack a baby.
const std::string kLastFourBabies =
    ",\n    { \"name\": \"Lulu\", \"skin\": \"#F3D2B8\", \"onesie\": \"#CDB4DB\", \"accessory\": \"bonnet\" },\n"
    "    { \"name\": \"Otto\", \"skin\": \"#E8B996\", \"onesie\": \"#BFE3D0\", \"accessory\": \"pacifier\" },\n"
    "    { \"name\": \"Rosa\", \"skin\": \"#C98E6A\", \"onesie\": \"#F7B7A3\", \"accessory\": \"bow\" },\n"
    "    { \"name\": \"Kai\", \"skin\": \"#8D5A3B\", \"onesie\": \"#A7C7E7\", \"accessory\": \"cap\" }";

class BadContentStopsStartUp : public Daycare, public testing::WithParamInterface<BadContent> {
protected:
    // A copy of the assets with the case's text replaced; the folder for DAYCARE_ASSETS.
    std::string BrokenAssets(const BadContent& c) {
        const std::string assets = dir.File("assets");
        // The copy keeps the real assets untouched. It can be made once per test: without an
        // overwrite option, a second copy onto the same files throws.
        fs::copy(content::AssetsDir(), assets, fs::copy_options::recursive);
        const std::string path = assets + "/" + c.file;
        std::string text = support::ReadFile(path);
        // Only the first occurrence is replaced, so a text that appears several times in a file
        // breaks just its first entry. An empty replacement deletes the text.
        const size_t at = text.find(c.from);
        // EXPECT, not ASSERT, because an ASSERT can only be used in a function returning void. The
        // test goes on after a miss, hence the guard on the next line: replace at npos would
        // throw.
        EXPECT_NE(at, std::string::npos) << c.from;
        if (at != std::string::npos) text.replace(at, c.from.size(), c.to);
        support::WriteFile(path, text);
        return assets;
    }
    void ExpectStopped(const BadContent& c, const std::vector<std::string>& args, std::map<std::string, std::string> env) {
        // A good session on the normal assets comes first, so that there is a save which the
        // stopped start could have harmed.
        ASSERT_EQ(Play(3).exitCode, 0);
        const std::string before = DumpSave();
        // env is the helper's own copy, so the entry reaches only the run under test; the dumps
        // before and after it use the normal assets.
        env["DAYCARE_ASSETS"] = BrokenAssets(c);
        const ProcessResult r = RunDaycare(args, dir, env);
        EXPECT_EQ(r.exitCode, 2);
        for (const std::string& fragment : c.named) EXPECT_NE(r.err.find(fragment), std::string::npos) << fragment << " in " << r.err;
        // Compared with the pause time left in, so a stopped start may not even record that it
        // quit.
        EXPECT_EQ(DumpSave(), before);
    }
};

TEST_P(BadContentStopsStartUp, WithCodeTwoNamingFileAndEntry) {
    // The time limit ends the run by itself should the broken content be accepted, and the exit
    // code then fails the test.
    ExpectStopped(GetParam(), {"--headless", "--data-dir", Data(), "--seconds", "4"}, {});
}

// A window's start builds the game on a second thread while the GL driver loads: what the build
// throws there still stops the game with the same message, and the save is kept.
TEST_F(BadContentStopsStartUp, InAWindowToo) {
    // A TEST_F has no parameter even on this fixture, and GetParam would fail, so the case is
    // spelled out here. It equals the table's BabyWithoutName row; babies[2] is the third baby,
    // counting from 0.
    const BadContent c{"BabyWithoutName", "babies.json", "\"name\": \"Ava\"", "\"nom\": \"Ava\"", {"babies.json", "babies[2]"}};
    // These SDL drivers let the window's path run on a machine with no display or sound device.
    ExpectStopped(c, {"--first-frame", "--data-dir", Data()}, {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}});
}

// Each text to replace must match the shipped file byte for byte, blanks and commas included, so
// reformatting an asset breaks its row at the search in BrokenAssets. Rows that delete an entry
// take its comma along, which keeps the file valid JSON and lets the start-up reach the check that
// is meant: twelve babies less four leave 8 for 9 ads, and one seat fewer leaves 3 where 4 are
// needed. The entry numbers in the expected texts count from 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContentStopsStartUp,
    testing::Values(
        BadContent{"ThresholdNotANumber", "number_thresholds.json", "\"100000000000000000000000\"", "\"1000x0000000000000000000\"",
                   {"number_thresholds.json", "rngSextillion[1]"}},
        BadContent{"ThresholdOutOfOrder", "number_thresholds.json", "\"10000000000000000000000000\"", "\"1\"",
                   {"number_thresholds.json", "rngSeptillion[0]"}},
        BadContent{"ThresholdNotJson", "number_thresholds.json", "{", "[[", {"number_thresholds.json"}},
        BadContent{"BabyLookNotText", "babies.json", "\"skin\": \"#C98E6A\"", "\"skin\": 5", {"babies.json", "babies[2]", "skin"}},
        BadContent{"BabyWithoutName", "babies.json", "\"name\": \"Ava\"", "\"nom\": \"Ava\"", {"babies.json", "babies[2]"}},
        BadContent{"UpgradeMaximumZero", "upgrades.json", "\"maxLevel\": 12", "\"maxLevel\": 0", {"upgrades.json", "quest"}},
        BadContent{"UpgradeMaximumText", "upgrades.json", "\"maxLevel\": 10", "\"maxLevel\": \"10\"", {"upgrades.json", "idle"}},
        BadContent{"WelcomeBackWithoutClose", "ui/welcome_back.json", "\"name\": \"Close\"", "\"name\": \"Shut\"",
                   {"WelcomeBackScreen", "Base/Panel/Close"}},
        BadContent{"MoreAdsThanBabies", "babies.json", kLastFourBabies, "", {"babies.json", "8 babies", "9 ads"}},
        BadContent{"FewerThanFourSeats", "nursery.json",
                   "    { \"name\": \"Pos_3\", \"kind\": \"chair\", \"position\": [0.95, 0, 1.55], \"yaw\": -25 },\n", "",
                   {"nursery.json", "3 seats", "at least 4"}},
        BadContent{"NoDayEndViewpoint", "nursery.json", "\"dayEnd\"", "\"dusk\"", {"nursery.json", "dayEnd"}},
        BadContent{"AGameWithoutItsLocation", "nursery.json", "\"id\": 3", "\"id\": 2", {"nursery.json", "id 3"}},
        BadContent{"MissingActionDefinition", "actions.json", "\"type\": \"BalloonBlow\"", "\"type\": \"ShakingToy\"",
                   {"actions.json", "no action for BalloonBlow"}},
        BadContent{"AdWithoutPortrait", "ui/classified_ad.json", "\"name\": \"Portrait\"", "\"name\": \"Picture\"",
                   {"classified_ad.json", "Portrait"}},
        BadContent{"TutorialWithOneStep", "tutorial.json", ",\n    { \"node\": \"Base/Step1\", \"tutTime\": 0 }", "",
                   {"tutorial.json", "at least two steps"}},
        BadContent{"TutorialStepTimeNegative", "tutorial.json", "\"tutTime\": 0", "\"tutTime\": -1",
                   {"tutorial.json", "steps[0]", "tutTime"}},
        BadContent{"TutorialStepListedTwice", "tutorial.json", "\"node\": \"Base/Step1\"", "\"node\": \"Base/Step0\"",
                   {"tutorial.json", "steps[1]", "already a step"}},
        BadContent{"TutorialCharacterWithoutPicture", "tutorial.json", "\"picture\": \"Nanny\"", "\"picture\": \"Nan\"",
                   {"tutorial.json", "steps[0]", "Nan"}}),
    [](const testing::TestParamInfo<BadContent>& info) { return std::string(info.param.name); });

} // namespace
