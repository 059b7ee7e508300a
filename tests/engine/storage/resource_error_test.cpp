// The settings store when the system, not the file, is at fault: a full disk and too few file
// descriptors leave a good save where it is, the game runs on a copy of its values, and the
// file takes everything at the first flush that can reach it.
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "storage_temp_dir.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool AnythingSetAside(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// A career on file, closed cleanly (its write-ahead log folded back into the database).
void WriteCareer(const std::string& path) {
    auto store = SettingsStore::Open(path);
    store->SetString("PlayerCredit", "987654321");
    store->SetInt("dayCount", 7);
    ASSERT_TRUE(store->Flush());
}

class StoreResources : public testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
    StorageTempDir dir;
    LogCapture log;
};

} // namespace

TEST_F(StoreResources, AFullDiskAtOpenKeepsTheFileAndItsCareerAndSavesOnceThereIsRoom) {
    support::SmallDisk disk(dir.File("disk"), 512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string path = disk.Folder() + "/save.db";
    WriteCareer(path);
    const std::string before = Bytes(path);
    disk.Fill();

    auto store = SettingsStore::Open(path);
    EXPECT_FALSE(store->OnFile());
    EXPECT_TRUE(store->Copied());
    EXPECT_NE(store->Problem(), "");
    EXPECT_TRUE(log.AnyContaining("the file is left as it is")) << log.Lines().front().text;
    EXPECT_EQ(store->GetString("PlayerCredit"), "987654321") << "the career, not a fresh one";
    EXPECT_EQ(store->GetInt("dayCount"), 7);
    EXPECT_FALSE(AnythingSetAside(disk.Folder()));

    store->SetString("PlayerCredit", "987654999");
    EXPECT_FALSE(store->Flush()) << "still full";
    EXPECT_FALSE(store->OnFile());
    EXPECT_EQ(Bytes(path), before);

    disk.Free();
    store->SetInt("dayCount", 8);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->OnFile());
    EXPECT_EQ(store->Problem(), "");
    store.reset();
    auto reopened = SettingsStore::Open(path);
    EXPECT_TRUE(reopened->OnFile());
    EXPECT_EQ(reopened->GetString("PlayerCredit"), "987654999");
    EXPECT_EQ(reopened->GetInt("dayCount"), 8);
}

TEST_F(StoreResources, ADiskThatFillsDuringPlayKeepsTheWritesInMemoryUntilItCanTakeThem) {
    support::SmallDisk disk(dir.File("disk"), 512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const std::string path = disk.Folder() + "/save.db";
    WriteCareer(path);
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store->OnFile());
    disk.Fill();
    // Big enough that the write-ahead log must grow.
    const std::string big(200 * 1024, 'b');
    store->SetString("big", big);
    store->SetInt("dayCount", 9);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->OnFile());
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetInt("dayCount"), 9);
    EXPECT_EQ(store->GetString("PlayerCredit"), "987654321");

    disk.Free();
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->OnFile());
    store.reset();
    auto reopened = SettingsStore::Open(path);
    EXPECT_EQ(reopened->GetString("big"), big);
    EXPECT_EQ(reopened->GetInt("dayCount"), 9);
    EXPECT_FALSE(AnythingSetAside(disk.Folder()));
}

TEST_F(StoreResources, TooFewFileDescriptorsKeepTheFileAndItsCareer) {
    const std::string path = dir.File("save.db");
    WriteCareer(path);
    const std::string before = Bytes(path);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Room for the database and its log, none for the shared-memory file.
        const int next = ::open("/dev/null", O_RDONLY);
        ::close(next);
        const rlimit limit{rlim_t(next + 2), rlim_t(next + 2)};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(10);
        auto store = SettingsStore::Open(path);
        if (store->OnFile()) _exit(11);
        if (!store->Copied()) _exit(12);
        if (store->Problem() != "too many files are open") _exit(13);
        if (store->GetString("PlayerCredit") != "987654321" || store->GetInt("dayCount") != 7) _exit(14);
        store->SetInt("dayCount", 8);
        if (store->Flush()) _exit(15);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setrlimit, 11 on file, 12 not copied, 13 problem, 14 values, 15 flushed";
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(AnythingSetAside(dir.Path()));
    EXPECT_EQ(SettingsStore::Open(path)->GetInt("dayCount"), 7);
}

// A folder the game may not enter may hold a career: the store runs on a fresh memory copy that
// is never written there, even once the folder opens again during the session.
TEST_F(StoreResources, AFolderThatCannotBeEnteredIsNeverOverwrittenOnceItOpens) {
    const std::string folder = dir.File("data"), path = folder + "/save.db";
    fs::create_directories(folder);
    WriteCareer(path);
    const std::string before = Bytes(path);
    ASSERT_EQ(::chmod(folder.c_str(), 0), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Permissions bind root too once it loses the capabilities that override them.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2]{};
        if (syscall(SYS_capget, &header, caps) != 0) _exit(10);
        caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (syscall(SYS_capset, &header, caps) != 0) _exit(10);
        auto reading = SettingsStore::OpenReadOnly(path);
        if (reading->OnFile() || reading->Problem().find("Permission denied") == std::string::npos) _exit(11);
        auto store = SettingsStore::Open(path);
        if (store->OnFile() || store->Copied()) _exit(12);
        if (store->HasKey("PlayerCredit")) _exit(13);
        ::chmod(folder.c_str(), 0700);  // its owner may, without any capability
        store->SetInt("dayCount", 1);
        if (store->Flush()) _exit(14);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::chmod(folder.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 capabilities, 11 read-only open, 12 copied, 13 values, 14 flushed";
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(SettingsStore::Open(path)->GetInt("dayCount"), 7);
}
