// The daycare binary and its save when things go wrong outside the game: a full disk and too few
// file descriptors keep the career and say so; refused imports leave the store byte for byte.
#include "e2e/daycare_e2e.h"

#include "engine/core/application.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

namespace {

using e2e::Daycare;
using support::ProcessResult;
using support::RunDaycare;
namespace fs = std::filesystem;

// Prefix of the save keys written and looked up below, such as kId + ".dayCount". isFirstTime is
// the one key here that stands without it.
const std::string kId = engine::Application::Identifier();

// A career several days in, in the --dump-save form.
std::string CareerText() {
    return "isFirstTime\tint\t0\n" + kId + ".PlayerCredit\ttext\t987654321\n" + kId + ".appVersion\ttext\t" +
           engine::Application::Version() + "\n" + kId + ".dayCount\tint\t7\n";
}

// Looks for a file name holding ".corrupt-" directly in the folder, not in its subfolders. The
// iterator throws when the folder does not exist, so call this once the store has been made.
bool AnythingSetAside(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

class SaveOnDisk : public Daycare {
protected:
    // Seeds the store through the binary's own import. It leaves career.txt in the test's folder,
    // which a later test imports a second time. A failed ASSERT here returns from this helper
    // alone; the calling test still runs on.
    void ImportCareer() {
        const std::string file = dir.File("career.txt");
        support::WriteFile(file, CareerText());
        const ProcessResult r = RunDaycare({"--import-save", file, "--data-dir", Data()}, dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Reads the main database file alone. Changes still waiting in the write-ahead log would not
    // show, so tests that compare bytes run Play(1) to its clean quit before taking their first
    // copy.
    std::string SaveBytes() const { return support::ReadFile(Data() + "/save.db"); }
};

// Moves the store onto a small file system of its own. The import text and other scratch files
// stay in the outer folder, so filling the disk starves the store and nothing else.
class SaveOnSmallDisk : public SaveOnDisk {
protected:
    std::string Data() const override { return disk.Folder() + "/data"; }
    // Built after the inherited dir, whose path it needs, and destroyed before it, so the small
    // disk is gone by the time the outer folder is cleaned up.
    support::SmallDisk disk{dir.File("disk"), 1024 * 1024};
};

TEST_F(SaveOnSmallDisk, AFullDiskKeepsTheCareerSaysSoAndSavesOnceThereIsRoom) {
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    ImportCareer();
    ASSERT_EQ(Play(1).exitCode, 0);  // a clean quit folds the write-ahead log into the file
    const std::string before = SaveBytes();
    disk.Fill();

    // The disk is full before this start, so the career has to be read without room to write.
    // Running out of room is not an error exit: the game plays on with code 0 and puts up the
    // notice.
    const ProcessResult full = Play(4, {"--narrate"});
    EXPECT_EQ(full.exitCode, 0) << full.err;
    // 987654321 is 987.654321 million, drawn to one decimal as 987.7M. A new career would draw 5K,
    // so this tells a loaded save from a fresh one.
    EXPECT_NE(full.out.find("MainCanvas/TopBanner/CreditText | 987.7M"), std::string::npos) << full.out;
    EXPECT_NE(full.out.find("MainCanvas/SaveNotice/Text | Saving is paused: "), std::string::npos) << full.out;
    EXPECT_NE(full.err.find("the file is left as it is"), std::string::npos) << full.err;
    // Equal bytes and no ".corrupt-" file together show that a failed write was not taken for a
    // damaged save.
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_FALSE(AnythingSetAside(Data()));

    disk.Free();
    // The same store once more, now with room: the credits are still there and the notice must be
    // absent. The dump that follows reads the store in a separate process, so it shows what is on
    // disk rather than what the game held in memory.
    const ProcessResult later = Play(4, {"--narrate"});
    EXPECT_EQ(later.exitCode, 0) << later.err;
    EXPECT_NE(later.out.find("CreditText | 987.7M"), std::string::npos) << later.out;
    EXPECT_EQ(later.out.find("SaveNotice/Text | Saving"), std::string::npos) << later.out;
    EXPECT_NE(DumpSave().find(kId + ".dayCount\tint\t7\n"), std::string::npos);
    EXPECT_FALSE(AnythingSetAside(Data()));
}

// A start that may open too few files to read its content and keep its save stops before either,
// whichever thread would have opened a file first; the store's own fall-back to memory when a
// descriptor runs out later is the storage tests' part.
TEST_F(SaveOnDisk, TooFewFileDescriptorsKeepTheCareerAndSaySo) {
    ImportCareer();
    ASSERT_EQ(Play(1).exitCode, 0);
    const std::string before = SaveBytes();
    // 63 is the highest limit refused and 64, tried at the end, is enough, so the pair pins the
    // exact boundary. The two small values cover starts that could hardly open anything.
    for (const int openFiles : {5, 12, 63}) {
        const ProcessResult r = Play(4, {"--narrate"}, {.openFiles = openFiles});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        // Narration goes to standard output, so empty output shows that the start stopped before
        // its first drawn text.
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find("only " + std::to_string(openFiles) + " files may be open at once"), std::string::npos) << r.err;
    }
    // Checked once after the loop: a change made by one of the three refused starts would still
    // show here.
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_FALSE(AnythingSetAside(Data()));
    EXPECT_NE(DumpSave().find(kId + ".PlayerCredit\ttext\t987654321\n"), std::string::npos);
    const ProcessResult enough = Play(4, {"--narrate"}, {.openFiles = 64});
    EXPECT_EQ(enough.exitCode, 0) << enough.err;
    EXPECT_NE(enough.out.find("CreditText | 987.7M"), std::string::npos) << enough.out;
    EXPECT_EQ(enough.out.find("SaveNotice/Text | Saving"), std::string::npos) << enough.out;
}

// An import that cannot be a save is refused before the store is opened: exit 2, one line
// naming the file, and the save on disk byte for byte as it was.
struct BadImport {
    const char* name;
    // Runs inside the test body, because the temporary folder and its path do not exist yet when
    // the table is built.
    std::function<std::string(const support::TempDir&)> make;  // returns the path to import
    const char* says;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const BadImport& c, std::ostream* os) { *os << c.name; }

class RefusedImport : public SaveOnDisk, public testing::WithParamInterface<BadImport> {};

TEST_P(RefusedImport, LeavesTheSaveByteForByte) {
    ImportCareer();
    ASSERT_EQ(Play(1).exitCode, 0);
    const std::string before = SaveBytes();
    // The bad input is made after the good career is stored and its bytes copied, so the refusal
    // is tested against a store that has something to lose.
    const std::string file = GetParam().make(dir);
    const ProcessResult r = RunDaycare({"--import-save", file, "--data-dir", Data()}, dir);
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the save was not changed"), std::string::npos) << r.err;
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_NE(DumpSave().find(kId + ".PlayerCredit\ttext\t987654321\n"), std::string::npos);
}

std::string Write(const support::TempDir& dir, const std::string& name, const std::string& text) {
    support::WriteFile(dir.File(name), text);
    return dir.File(name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedImport,
    testing::Values(
        BadImport{"Missing", [](const auto& d) { return d.File("no-such-file"); }, "cannot be read"},
        BadImport{"Empty", [](const auto& d) { return Write(d, "empty.txt", ""); }, "is empty"},
        BadImport{"Folder", [](const auto& d) { return d.Path(); }, "is a folder"},
        BadImport{"DevNull", [](const auto&) { return std::string("/dev/null"); }, "not a regular file"},
        BadImport{"DevZero", [](const auto&) { return std::string("/dev/zero"); }, "not a regular file"},
        BadImport{"Fifo",
                  [](const auto& d) {
                      ::mkfifo(d.File("pipe").c_str(), 0600);
                      // A plain open for reading waits until a pipe has a writer, and none ever
                      // comes here; an import that opened it that way would hang instead of
                      // exiting with 2.
                      return d.File("pipe");
                  },
                  "not a regular file"},
        BadImport{"Huge",
                  [](const auto& d) {
                      const std::string path = Write(d, "huge.txt", "isFirstTime\tint\t0\n");
                      // Grows the file with zero bytes to 67,108,865, one past 64 MB, so the case
                      // sits right on the limit. Its first line is well formed, which leaves the
                      // size as the thing to refuse.
                      fs::resize_file(path, 64u * 1024 * 1024 + 1);
                      return path;
                  },
                  "larger than 64 MB"},
        BadImport{"NoVersionKey",
                  [](const auto& d) { return Write(d, "old.txt", "isFirstTime\tint\t0\n" + kId + ".dayCount\tint\t3\n"); },
                  ".appVersion"},
        BadImport{"OnlyBlankLines", [](const auto& d) { return Write(d, "blank.txt", "\n\r\n\n"); }, ".appVersion"},
        BadImport{"MalformedLine", [](const auto& d) { return Write(d, "bad.txt", CareerText() + "x\tint\tlots\n"); },
                  "line 5"}),
    [](const testing::TestParamInfo<BadImport>& info) { return std::string(info.param.name); });

TEST_F(SaveOnDisk, AnImportStartingWithAByteOrderMarkReadsItsFirstKey) {
    const std::string file = dir.File("bom.txt");
    // The mark is three bytes in front of isFirstTime. Left in place, they would become part of
    // that key's name.
    support::WriteFile(file, "\xEF\xBB\xBF" + CareerText());
    const ProcessResult r = RunDaycare({"--import-save", file, "--data-dir", Data()}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The pieces add up to CareerText() again, in the same key order. Comparing the whole dump
    // catches a damaged first key as well as a lost or added line.
    EXPECT_EQ(DumpSave(), CareerText().substr(0, CareerText().find('\n') + 1) + kId + ".PlayerCredit\ttext\t987654321\n" +
                              kId + ".appVersion\ttext\t" + engine::Application::Version() + "\n" + kId +
                              ".dayCount\tint\t7\n");
}

TEST_F(SaveOnDisk, AnImportIntoAStoreThatCannotBeWrittenSaysWhyAndExitsTwo) {
    ImportCareer();
    ASSERT_EQ(Play(1).exitCode, 0);
    const std::string before = SaveBytes();
    const std::string file = dir.File("career.txt");
    // Standard input, output and error take three descriptors, so a limit of 5 leaves two and the
    // 4 used for the dump leaves one. An import is not held to the 64 files a game start asks for,
    // so it gets as far as the store and fails there.
    const ProcessResult import =
        RunDaycare({"--import-save", file, "--data-dir", Data()}, dir, {}, {.openFiles = 5});
    EXPECT_EQ(import.exitCode, 2);
    EXPECT_NE(import.err.find("cannot be written (too many files are open)"), std::string::npos) << import.err;
    // The success message must not appear beside the failure.
    EXPECT_EQ(import.err.find("save restored"), std::string::npos) << import.err;
    EXPECT_EQ(SaveBytes(), before);

    // Reading needs one descriptor: the dump still shows the career it could not write to.
    const ProcessResult dump = RunDaycare({"--dump-save", "--data-dir", Data()}, dir, {}, {.openFiles = 4});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find(kId + ".PlayerCredit\ttext\t987654321\n"), std::string::npos) << dump.out;
    EXPECT_EQ(SaveBytes(), before);
}

TEST_F(SaveOnDisk, DumpReadsWithoutMovingAnythingAside) {
    fs::create_directories(Data());
    // Plain text with two control bytes, which SQLite cannot take for a database. The dump has to
    // report it and leave it under its own name, since reading must not repair or move a file.
    const std::string garbage = "this is not a save file\n\x01\x02";
    support::WriteFile(Data() + "/save.db", garbage);
    const ProcessResult r = RunDaycare({"--dump-save", "--data-dir", Data()}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("cannot read the save"), std::string::npos) << r.err;
    EXPECT_EQ(SaveBytes(), garbage);
    EXPECT_FALSE(AnythingSetAside(Data()));

    // A store that was never made is no error: the dump is empty and the code is 0.
    const ProcessResult none = RunDaycare({"--dump-save", "--data-dir", dir.File("never-played")}, dir);
    EXPECT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_FALSE(fs::exists(dir.File("never-played"))) << "reading makes no folder";
}

TEST_F(SaveOnDisk, AnImportIsBackedUpFirstAndTheBackupIsListedAndRestored) {
    ImportCareer();
    ASSERT_EQ(Play(1).exitCode, 0);
    const std::string career = DumpSave();
    std::string other = CareerText();
    // Swaps the nine digits for "5", so the second career differs from the first in its credits
    // alone and the two can be told apart in the backup list.
    other.replace(other.find("987654321"), 9, "5");
    support::WriteFile(dir.File("other.txt"), other);
    ASSERT_EQ(RunDaycare({"--import-save", dir.File("other.txt"), "--data-dir", Data()}, dir).exitCode, 0);

    const ProcessResult list = RunDaycare({"--backups", "--data-dir", Data()}, dir);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const std::vector<std::string> lines = e2e::Lines(list.out);
    // One line, though two imports ran: the first went into an empty store and had nothing to back
    // up.
    ASSERT_EQ(lines.size(), 1u) << list.out;
    // The columns are name, UTC time, day and credits. The name is captured because the steps
    // below use it both as a folder under backups and as the argument of --restore-backup.
    const std::regex line(R"((\d{8}-\d{6}-01-before-import)\t(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)\t9\t987654321)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, line)) << lines[0];
    const std::string name = m[1].str();
    // A backup is a whole save that --dump-save reads.
    const ProcessResult backup = RunDaycare({"--dump-save", "--data-dir", Data() + "/backups/" + name}, dir);
    EXPECT_EQ(backup.out, career);

    const ProcessResult restore = RunDaycare({"--restore-backup", name, "--data-dir", Data()}, dir);
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_NE(restore.err.find("save restored from the backup " + name), std::string::npos) << restore.err;
    EXPECT_EQ(DumpSave(), career);
    const std::vector<std::string> after = e2e::Lines(RunDaycare({"--backups", "--data-dir", Data()}, dir).out);
    // The restore backs up the save it is about to replace, so the list grows to two, with the
    // newer entry last. That entry holds the credits of 5 from the second import, which makes the
    // restore itself reversible.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NE(after[1].find("-before-restore\t"), std::string::npos) << after[1];
    EXPECT_NE(after[1].find("\t9\t5"), std::string::npos) << "the save the restore replaced: " << after[1];
}

TEST_F(SaveOnDisk, ARestoreOfAnythingButAListedBackupIsRefused) {
    ImportCareer();
    ASSERT_EQ(Play(1).exitCode, 0);
    const std::string before = SaveBytes();
    // Names that step out of the backups folder, an absolute path, a plain unknown name, and one
    // that begins like a real backup but climbs back out with "..". The refusal must leave the
    // current save as it was each time.
    for (const std::string& name : {std::string("../save.db"), std::string("nope"), std::string("/etc/passwd"),
                                    std::string("20261224-191500-01-day/../..")}) {
        const ProcessResult r = RunDaycare({"--restore-backup", name, "--data-dir", Data()}, dir);
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_NE(r.err.find("is not one of the backups"), std::string::npos) << r.err;
        EXPECT_EQ(SaveBytes(), before);
    }
}

// SIGTERM and SIGINT quit as closing the window does: the pause time is saved and the exit is clean.
TEST_F(SaveOnDisk, TerminationSignalsQuitLikeClosingTheWindow) {
    for (const int sig : {SIGTERM, SIGINT}) {
        support::RunningDaycare game({"--headless", "--data-dir", Data(), "--narrate"}, dir);
        // Running: the banner has shown the credits. The wait is bounded by a deadline far past
        // any start-up on a loaded machine: a signal still in the start-up may end it with 128 + sig.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // 5K is the 5000 credits of a new career, so this text appears only when the round began
        // without a save. If the deadline passes first, the signal is sent all the same and the
        // checks below decide.
        while (game.OutSoFar().find("CreditText | 5K") == std::string::npos && std::chrono::steady_clock::now() < end)
            usleep(1000);
        game.Signal(sig);
        const ProcessResult r = game.Finish();
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("[info] GAME SLEEP"), std::string::npos) << "the quit broadcast ran";
        EXPECT_NE(r.err.find(sig == SIGTERM ? "quit: SIGTERM" : "quit: SIGINT"), std::string::npos) << r.err;
        EXPECT_NE(DumpSave().find(kId + ".PauseTime\t"), std::string::npos);
        // Makes the SIGINT round start as a new career too. Otherwise the PauseTime key saved in
        // the SIGTERM round could satisfy the check even if SIGINT saved nothing.
        std::filesystem::remove(Data() + "/save.db");
    }
}

TEST_F(SaveOnDisk, ASignalDuringStartUpStillQuitsCleanly) {
    ImportCareer();
    const std::string before = DumpSave();
    support::RunningDaycare game({"--headless", "--data-dir", Data(), "--narrate"}, dir);
    // At its first frame, with the preloader still up and the save not yet loaded.
    for (int i = 0; i < 5000 && game.OutSoFar().find("[say] ") == std::string::npos; ++i) usleep(1000);
    game.Signal(SIGTERM);
    const ProcessResult r = game.Finish();
    // Either ending is right, depending on how far the start had come: 0 when the game handles the
    // signal, or 128 + 15 = 143 when it ends the start-up.
    EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 128 + SIGTERM) << r.exitCode << r.err;
    // A clean quit writes the pause time and an early end may not, so that key is taken out of
    // both dumps before they are compared.
    EXPECT_EQ(WithoutPauseTime(DumpSave()), WithoutPauseTime(before)) << "the career is whole";
}

} // namespace
