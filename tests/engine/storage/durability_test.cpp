// A store killed by SIGKILL keeps every flushed write and has each unflushed one whole or not at
// all, and a first creation killed at any instant leaves no store or a whole one.
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "storage_temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

const std::string kBigText(100000, 'u'); // spans many pages, so a torn write would show

// In a child process: opens the store, writes round `round`'s keys, flushes, then starts an
// unflushed transaction and dies by SIGKILL before any destructor runs.
[[noreturn]] void WriteFlushAndDie(const std::string& path, int round) {
    Log::SetEchoToStderr(false);
    auto store = SettingsStore::Open(path);
    const std::string prefix = "round" + std::to_string(round) + ".";
    for (int i = 0; i < 50; ++i) store->SetInt(prefix + std::to_string(i), i * round);
    store->SetString(prefix + "text", "flushed\ttext\n");
    if (!store->Flush()) _exit(3);
    // Not flushed: one transaction that must come back whole or not at all.
    store->SetString(prefix + "unflushed", kBigText);
    store->SetInt(prefix + "0", -1);
    raise(SIGKILL);
    _exit(4);
}

} // namespace

TEST(SettingsStoreDurability, FlushedWritesSurviveSigkillAndUnflushedOnesAreWholeOrAbsent) {
    Log::SetEchoToStderr(false);
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    for (int round = 1; round <= 3; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) WriteFlushAndDie(path, round);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        LogCapture log;
        auto store = SettingsStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text; // not moved aside, no errors
        for (int r = 1; r <= round; ++r) {
            const std::string prefix = "round" + std::to_string(r) + ".";
            for (int i = 1; i < 50; ++i) EXPECT_EQ(store->GetInt(prefix + std::to_string(i), -7), i * r);
            EXPECT_EQ(store->GetString(prefix + "text"), "flushed\ttext\n");
            if (store->HasKey(prefix + "unflushed")) {
                EXPECT_EQ(store->GetString(prefix + "unflushed"), kBigText);
                EXPECT_EQ(store->GetInt(prefix + "0"), -1);
            } else {
                EXPECT_EQ(store->GetInt(prefix + "0", -7), 0);
            }
        }
        EXPECT_EQ(store->All().size(), size_t(round) * 51);
    }
    Log::SetEchoToStderr(true);
}

// A first start killed at any instant of making the store leaves no store or a whole one that a
// reader sees as the game does; what it was building is cleared by the next start. The kills are
// spread over twice the time a creation takes here, measured as the loop goes.
TEST(SettingsStoreDurability, AFirstCreationKilledAtAnyInstantLeavesNoStoreOrAWholeOne) {
    Log::SetEchoToStderr(false);
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    auto fresh = [&] {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
    };
    fresh();
    auto started = std::chrono::steady_clock::now();
    SettingsStore::Open(path);
    auto creation = std::chrono::steady_clock::now() - started;
    constexpr int kKills = 120;
    for (int kill = 0; kill < kKills; ++kill) {
        fresh();
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(creation * 2 * kill / kKills);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = SettingsStore::Open(path);
            pause();  // made: wait for the kill
            _exit(0);
        }
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool made = std::filesystem::exists(path);
        if (made) {
            // Whole: the settings table is defined in the file itself (SQLite keeps a table's
            // definition as its text), not merely read as absent.
            std::ifstream in(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_NE(bytes.find("CREATE TABLE settings("), std::string::npos) << "killed after " << delay.count() << " us";
            // Never a rollback journal beside it: one left hot keeps a read-only reader out.
            EXPECT_FALSE(std::filesystem::exists(path + "-journal")) << "killed after " << delay.count() << " us";
            auto reading = SettingsStore::OpenReadOnly(path);
            EXPECT_TRUE(reading->OnFile()) << "killed after " << delay.count() << " us: " << reading->Problem();
            EXPECT_TRUE(reading->All().empty());
        }
        started = std::chrono::steady_clock::now();
        auto store = SettingsStore::Open(path);
        if (!made) creation = std::max(creation, std::chrono::steady_clock::now() - started);
        EXPECT_TRUE(store->OnFile()) << store->Problem();
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos) << entry.path();
    }
    Log::SetEchoToStderr(true);
}
