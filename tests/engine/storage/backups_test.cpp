// Rolling backups of the settings store: whole SQLite copies named by time, the newest ten kept,
// names checked before use, and a kill in the middle of one leaving every other file whole.
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/save_backups.h"
#include "engine/storage/save_text.h"
#include "engine/storage/settings_store.h"
#include "storage_temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs SaveBackups on a real SQLite store in a temporary directory, with the clock pinned so that
// names can be predicted. Take copies the store under a name made of the time, a number within
// that second and a tidied label, then prunes; Names lists the results oldest first, and
// StoreFileOf leads from a name to its file. Copies are opened read-only and compared with the
// source through DumpStore. The clock and the log echo belong to the whole process, so TearDown
// puts both back.
class Backups : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Clock::SetNow(*Clock::ParseDateTime("2026-12-24T19:15:00Z"));
        store->SetString("PlayerCredit", "987654321");
        store->SetInt("dayCount", 7);
        ASSERT_TRUE(store->Flush());
    }
    void TearDown() override {
        Clock::UseSystemClock();
        Log::SetEchoToStderr(true);
    }
    StorageTempDir dir;
    // Declared after dir, which supplies its path, so the store is closed before dir is destroyed.
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(dir.File("save.db"));
    SaveBackups backups{dir.File("backups")};
    LogCapture log;
};

} // namespace

TEST_F(Backups, ABackupIsAWholeStoreNamedByTimeThatReadsBackExactly) {
    const std::string name = backups.Take(*store, "Before import!");
    // The label is lower-cased, its space becomes a hyphen and the exclamation mark is dropped; 01
    // marks the first backup of that second.
    EXPECT_EQ(name, "20261224-191500-01-before-import");
    EXPECT_EQ(SaveBackups::TimeOf(name), "2026-12-24T19:15:00Z");
    EXPECT_EQ(backups.Names(), std::vector<std::string>{name});
    const auto copy = SettingsStore::OpenReadOnly(backups.StoreFileOf(name));
    ASSERT_TRUE(copy->OnFile()) << copy->Problem();
    EXPECT_EQ(DumpStore(*copy), DumpStore(*store));
    EXPECT_FALSE(fs::exists(backups.StoreFileOf(name) + "-wal")) << "a plain file, not a write-ahead log";
}

TEST_F(Backups, TheNewestTenAreKeptInTheOrderTheyWereTaken) {
    std::vector<std::string> taken;
    for (int i = 0; i < 12; ++i) {
        // Integer division puts three backups in each second: i = 0 to 2 at 19:15:00, 3 to 5 at
        // 19:15:01, and so on. Order within a second therefore rests on the number in the name.
        Clock::SetNow(*Clock::ParseDateTime("2026-12-24T19:15:00Z") + std::chrono::seconds(i / 3));
        store->SetInt("dayCount", i);
        store->Flush();
        taken.push_back(backups.Take(*store, "day"));
    }
    EXPECT_EQ(taken[1], "20261224-191500-02-day");
    // The number starts again at 01 when the second changes.
    EXPECT_EQ(taken[3], "20261224-191501-01-day");
    // Twelve taken and ten kept means that the first two are gone.
    EXPECT_EQ(backups.Names(), std::vector<std::string>(taken.begin() + 2, taken.end()));
    EXPECT_EQ(SettingsStore::OpenReadOnly(backups.StoreFileOf(taken.back()))->GetInt("dayCount"), 11);
}

TEST_F(Backups, OnlyAListedNameIsABackup) {
    const std::string name = backups.Take(*store, "day");
    EXPECT_TRUE(backups.IsBackup(name));
    // Being a path that exists is not enough: from the backups directory, ../save.db reaches the
    // live store. Only an exact listed name counts, so even a leading space is refused.
    for (const std::string& bad : std::vector<std::string>{"", "..", "../save.db", name + "/..", "x/" + name, "20261224-191500-01-nothere",
                                  name + ".partial", "/etc/passwd", " " + name})
        EXPECT_FALSE(backups.IsBackup(bad)) << bad;
}

TEST_F(Backups, AKillDuringABackupLeavesTheStoreAndEveryOlderBackupWhole) {
    store->SetString("big", std::string(2 << 20, 'b'));  // long enough to be caught mid-copy
    ASSERT_TRUE(store->Flush());
    const std::string first = backups.Take(*store, "first");
    // The store is not written again in this test, so this one dump is the reference for the store
    // and for every backup in all rounds.
    const std::string dump = DumpStore(*store);
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The child opens its own SaveBackups and read-only store, because a SQLite connection
            // must not be used across a fork.
            SaveBackups mine(dir.File("backups"));
            for (;;) mine.Take(*SettingsStore::OpenReadOnly(dir.File("save.db")), "loop");
        }
        // Waits 20 ms in the first round and 37 ms more in each later one, up to 205 ms, so the
        // kills land at different points of the copying.
        usleep(useconds_t(20000 + round * 37000));
        kill(child, SIGKILL);
        int status = 0;
        // Returns once the child has ended, so nothing is still writing when the files are
        // examined.
        waitpid(child, &status, 0);
        for (const std::string& name : backups.Names()) {
            const auto copy = SettingsStore::OpenReadOnly(backups.StoreFileOf(name));
            ASSERT_TRUE(copy->OnFile()) << name << ": " << copy->Problem();
            EXPECT_EQ(DumpStore(*copy), dump) << name;
        }
        // The first backup goes only once ten newer ones are kept. A kill between naming a new
        // backup and pruning the oldest leaves one more than ten, which the next backup prunes.
        const std::vector<std::string> names = backups.Names();
        EXPECT_TRUE(names.front() == first || names.size() >= SaveBackups::kKeep) << names.size() << " kept";
        EXPECT_LE(names.size(), SaveBackups::kKeep + 1);
        EXPECT_EQ(DumpStore(*SettingsStore::OpenReadOnly(dir.File("save.db"))), dump);
    }
    // The next backup clears what a kill left half-made, and keeps ten.
    backups.Take(*store, "after");
    for (const auto& e : fs::directory_iterator(dir.File("backups")))
        EXPECT_EQ(e.path().filename().string().find(".partial"), std::string::npos) << e.path();
    EXPECT_LE(backups.Names().size(), SaveBackups::kKeep);
}

TEST(LogQuote, EscapesControlBytesAndCutsLongText) {
    EXPECT_EQ(Log::Quote("plain"), "plain");
    // Quotes, backslashes, newline and tab get short escapes; other control bytes, 0x7f included,
    // become \x and two hex digits.
    EXPECT_EQ(Log::Quote("a\"b\\c\nd\te\x1b[31m\x7f"), "a\\\"b\\\\c\\nd\\te\\x1b[31m\\x7f");
    // The limit is 200 bytes unless given, and the note counts what was cut: 250 - 200 = 50 here,
    // 10 - 4 = 6 below.
    EXPECT_EQ(Log::Quote(std::string(250, 'x')), std::string(200, 'x') + "...(+50 bytes)");
    EXPECT_EQ(Log::Quote(std::string(10, 'y'), 4), "yyyy...(+6 bytes)");
}
