// The daycare binary and its save in places that cannot hold one: a folder it may not enter, a
// save that is a FIFO or a folder, a path too long for SQLite, a kill during the very first
// start, an output that cannot be written and a home it cannot find. Each is refused at once
// with a reason and exit code 2, or read as the game reads it; none hangs or reads as success.
#include "e2e/daycare_e2e.h"

#include "engine/core/application.h"
#include "engine/storage/save_backups.h"
#include "engine/storage/store_path.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

using e2e::Daycare;
using e2e::Lines;
using support::ProcessResult;
using support::RunDaycare;
namespace fs = std::filesystem;

const std::string kId = engine::Application::Identifier();

class OddFolder : public Daycare {
protected:
    // A career several days in, with one backup (taken before the second import).
    void ImportCareer() {
        const std::string file = dir.File("career.txt");
        support::WriteFile(file, "isFirstTime\tint\t0\n" + kId + ".PlayerCredit\ttext\t987654321\n" + kId +
                                     ".appVersion\ttext\t" + engine::Application::Version() + "\n" + kId +
                                     ".dayCount\tint\t7\n");
        for (int n = 0; n < 2; ++n) ASSERT_EQ(RunDaycare({"--import-save", file, "--data-dir", Data()}, dir).exitCode, 0);
    }
    std::string SaveBytes() const { return support::ReadFile(Data() + "/save.db"); }
    ProcessResult Run(std::vector<std::string> args, support::RunLimits limits = {}) {
        args.insert(args.end(), {"--data-dir", Data()});
        return RunDaycare(args, dir, {}, limits);
    }
};

TEST_F(OddFolder, AFolderThatCannotBeEnteredIsNeverReadAsAnEmptySave) {
    ImportCareer();
    const std::string before = SaveBytes();
    std::string backup = Lines(Run({"--backups"}).out).at(0);
    backup = backup.substr(0, backup.find('\t'));
    ASSERT_EQ(::chmod(Data().c_str(), 0), 0);
    const support::RunLimits closed{.obeyPermissions = true};
    for (const std::vector<std::string>& tool : {std::vector<std::string>{"--dump-save"}, {"--backups"},
                                                  {"--restore-backup", backup}}) {
        const ProcessResult r = Run(tool, closed);
        EXPECT_EQ(r.exitCode, 2) << tool[0] << ": " << r.err;
        EXPECT_EQ(r.out, "") << tool[0];
        ASSERT_EQ(r.ErrLines().size(), 1u) << tool[0] << ": " << r.err;
        EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << tool[0] << ": " << r.err;
    }
    // The game itself plays a session from memory, says that it cannot read the save, and never
    // writes there: the career behind the closed door is not replaced by a fresh one.
    const ProcessResult played = Play(3, {"--narrate"}, closed);
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("SaveNotice/Text | Your save cannot be read: "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("permission to open the save is denied"), std::string::npos) << played.out;
    ASSERT_EQ(::chmod(Data().c_str(), 0700), 0);
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_NE(DumpSave().find(kId + ".PlayerCredit\ttext\t987654321\n"), std::string::npos);
}

// Something other than a regular file where the save or one of SQLite's companions of it goes.
struct NotAFile {
    const char* name;
    const char* at;  // the name in the data folder
    std::function<void(const std::string&)> make;
    const char* says;
};

void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

void MakeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

class SaveNotAFile : public OddFolder, public testing::WithParamInterface<NotAFile> {};

// Refused at once, by every command that would open the save, whatever waits on the other side
// of a FIFO: none blocks, and whatever is there stays.
TEST_P(SaveNotAFile, IsRefusedAtOnceByEveryCommandThatOpensTheSave) {
    fs::create_directories(Data());
    const std::string at = Data() + "/" + GetParam().at;
    GetParam().make(at);
    const std::string import = dir.File("career.txt");
    support::WriteFile(import, "isFirstTime\tint\t0\n" + kId + ".appVersion\ttext\t" + engine::Application::Version() + "\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--seconds", "3", "--data-dir", Data()},
          {"--dump-save", "--data-dir", Data()},
          {"--import-save", import, "--data-dir", Data()}}) {
        support::RunningDaycare game(args, dir);
        const ProcessResult r = game.Finish(30);
        EXPECT_EQ(r.exitCode, 2) << args[0] << ": " << r.err;
        ASSERT_EQ(r.ErrLines().size(), 1u) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(at), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(GetParam().says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::is_regular_file(at)) << "left as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveNotAFile,
    testing::Values(NotAFile{"Fifo", "save.db", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, "is a FIFO"},
                    NotAFile{"FifoForTheLog", "save.db-wal", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
                             "is a FIFO"},
                    NotAFile{"Folder", "save.db", [](const std::string& p) { fs::create_directories(p + "/inside"); },
                             "is a folder, not a file"},
                    NotAFile{"Socket", "save.db", MakeSocket, "is a socket"},
                    NotAFile{"LinkToAFolder", "save.db", [](const std::string& p) { fs::create_directory_symlink("/", p); },
                             "is a folder"}),
    [](const testing::TestParamInfo<NotAFile>& info) { return std::string(info.param.name); });

class LongDataFolder : public OddFolder {
protected:
    // A data folder whose full path is `length` bytes, made of folders of at most 200 bytes.
    std::string Folder(size_t length) const {
        std::string path = dir.Path();
        while (path.size() < length) path += "/" + std::string(std::min<size_t>(200, length - path.size() - 1), 'd');
        if (path.back() == '/') path += 'd';
        return path;
    }
    std::string data;
    std::string Data() const override { return data; }
};

// The longest data folder is the one whose backups' files still fit SQLite's limit; one byte more
// is refused before anything is made, rather than played from memory and lost.
TEST_F(LongDataFolder, OneByteBeyondWhatTheSaveAndItsBackupsCanHoldIsRefusedBeforePlay) {
    // What the game puts below the data folder at most: "/backups/<name>.partial/...".
    const size_t suffix = engine::SaveBackups("/backups").LongestStoreFile().size();
    const size_t longest = engine::LongestStorePath() - suffix;
    data = Folder(longest);
    ASSERT_EQ(data.size(), longest);
    ProcessResult r = Play(4);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(DumpSave().find("isFirstTime\tint\t0\n"), std::string::npos);

    for (const size_t length : {longest + 1, size_t(497), size_t(600)}) {
        data = Folder(length);
        ASSERT_EQ(data.size(), length);
        r = Play(4, {"--narrate"});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find("shorter --data-dir"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(data)) << "nothing was made";
    }
}

// A first start killed at any instant leaves no save or a whole one: the dump reads it, and the
// next start plays on it.
TEST_F(OddFolder, AKillDuringTheFirstStartLeavesNoSaveOrAWholeOne) {
    for (int micros = 0; micros <= 40'000; micros += 1'000) {
        fs::remove_all(Data());
        {
            support::RunningDaycare game({"--headless", "--data-dir", Data(), "--seconds", "3"}, dir);
            std::this_thread::sleep_for(std::chrono::microseconds(micros));
            game.Signal(SIGKILL);
            game.Finish();
        }
        if (!fs::exists(Data() + "/save.db")) continue;
        const ProcessResult dump = RunDaycare({"--dump-save", "--data-dir", Data()}, dir);
        EXPECT_EQ(dump.exitCode, 0) << "killed after " << micros << " us: " << dump.err;
    }
    ASSERT_EQ(Play(4).exitCode, 0);
    EXPECT_NE(DumpSave().find("isFirstTime\tint\t0\n"), std::string::npos);
}

// A store file with no settings table (an empty file, a database with nothing in it) is what the
// game reads as an empty save: the dump reads it so too, and the game then plays on it.
TEST_F(OddFolder, AStoreWithoutTheSettingsTableDumpsAsTheEmptySaveTheGameReads) {
    // The first page of an SQLite database that holds no table.
    std::string emptyDatabase(4096, '\0');
    const unsigned char header[] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0,
                                    0x10, 0, 1, 1, 0, 0x40, 0x20, 0x20, 0, 0, 0, 1, 0, 0, 0, 1};
    std::copy(std::begin(header), std::end(header), emptyDatabase.begin());
    emptyDatabase[44 + 3] = 4;  // schema format 4
    emptyDatabase[56 + 3] = 1;  // UTF-8
    emptyDatabase[92 + 3] = 1;  // valid-for version
    emptyDatabase[100] = 0x0d;  // an empty table leaf: the schema
    emptyDatabase[105] = 0x10;  // cell content starts at 4096 (0x1000)
    for (const std::string& bytes : {std::string(), emptyDatabase}) {
        fs::remove_all(Data());
        fs::create_directories(Data());
        support::WriteFile(Data() + "/save.db", bytes);
        const ProcessResult dump = RunDaycare({"--dump-save", "--data-dir", Data()}, dir);
        EXPECT_EQ(dump.exitCode, 0) << bytes.size() << " bytes: " << dump.err;
        EXPECT_EQ(dump.out, "");
        ASSERT_EQ(Play(4).exitCode, 0);
        EXPECT_EQ(WithoutPauseTime(DumpSave()), support::FreshInstallDump());
    }
}

TEST_F(OddFolder, AnOutputThatCannotBeWrittenIsExitCodeTwo) {
    ImportCareer();
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--version"},
                                                 {"--dump-save", "--data-dir", Data()},
                                                 {"--backups", "--data-dir", Data()}}) {
        const ProcessResult r = RunDaycare(args, dir, {}, {.stdoutTo = "/dev/full"});
        EXPECT_EQ(r.exitCode, 2) << args[0];
        ASSERT_EQ(r.ErrLines().size(), 1u) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    }
}

TEST_F(OddFolder, WithoutAHomeTheGameAsksForADataFolderRatherThanGuess) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--headless", "--seconds", "2"}, {"--dump-save"}}) {
        const ProcessResult r = RunDaycare(args, dir, {{"HOME", ""}, {"XDG_DATA_HOME", ""}});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    }
    // A relative XDG_DATA_HOME names no place either; HOME then does.
    const ProcessResult r = RunDaycare({"--headless", "--seconds", "2"}, dir, {{"XDG_DATA_HOME", "relative"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir.File(".local/share/daycare/save.db")));
}

// Every line on stderr is one log line or one message, whatever the data folder's name holds.
TEST_F(OddFolder, ADataFolderWithANewlineInItsNameKeepsEveryLogLineWhole) {
    const std::string data = dir.File("two\nlines");
    fs::create_directories(data);
    support::WriteFile(data + "/save.db", "not a save");  // logged with its path as it is moved aside
    const ProcessResult r = RunDaycare({"--headless", "--seconds", "3", "--data-dir", data}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("two\\nlines/save.db"), std::string::npos) << r.err;
    for (const std::string& line : r.ErrLines())
        EXPECT_TRUE(line.starts_with("[info] ") || line.starts_with("[warning] ") || line.starts_with("[error] ")) << line;
    // A tool's one-line refusal too.
    support::WriteFile(data + "/save.db", "not a save either");
    const ProcessResult dump = RunDaycare({"--dump-save", "--data-dir", data}, dir);
    EXPECT_EQ(dump.exitCode, 2);
    ASSERT_EQ(dump.ErrLines().size(), 1u) << dump.err;
    EXPECT_NE(dump.err.find("two\\nlines/save.db"), std::string::npos) << dump.err;
}

} // namespace
