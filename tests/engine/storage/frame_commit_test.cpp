// Saves and the disk: every key a frame saves is committed together at the frame's end (one
// commit, one fsync), a save outside a frame is committed at once, and the write-ahead log is
// kept at its working size while the store is open, so later commits overwrite it instead of
// growing the file.
#include "storage_temp_dir.h"

#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/settings_store.h"
#include "engine/runtime/frame_systems.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// What another process would find in the file now.
int OnDisk(const std::string& path, const std::string& key) {
    auto reader = SettingsStore::Open(path);
    return reader->GetInt(key, -1);
}

TEST(FrameCommit, EveryKeySavedInAFrameIsCommittedTogetherAtItsEnd) {
    Log::SetEchoToStderr(false);
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    auto store = SettingsStore::Open(path);
    PlayerPrefs::Use(store.get());
    Scene scene;
    FrameLoop loop(scene);
    AddGameFrameSystems(loop);
    int midFrameA = 0, midFrameB = 0;
    bool pendingMidFrame = false;
    loop.systems.push_back([&] {
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("b", 2);
        PlayerPrefs::Save();
        pendingMidFrame = PlayerPrefs::SavePending();
        midFrameA = OnDisk(path, "a");
        midFrameB = OnDisk(path, "b");
    });
    loop.RunFrame(1.0 / 60, 0.0);
    EXPECT_TRUE(pendingMidFrame);
    EXPECT_EQ(midFrameA, -1) << "not yet on disk while the frame runs";
    EXPECT_EQ(midFrameB, -1);
    EXPECT_FALSE(PlayerPrefs::SavePending());
    EXPECT_EQ(OnDisk(path, "a"), 1) << "both keys, in the frame's one commit";
    EXPECT_EQ(OnDisk(path, "b"), 2);

    loop.systems.clear();
    PlayerPrefs::SetInt("c", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk(path, "c"), 3) << "outside a frame a save is committed at once";
    PlayerPrefs::Use(nullptr);
}

TEST(FrameCommit, TheLogKeepsItsSizeSoCommitsOverwriteIt) {
    Log::SetEchoToStderr(false);
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    const std::string wal = path + "-wal";
    {
        auto store = SettingsStore::Open(path);
        auto commit = [&](int i) {
            store->SetString("credit", std::to_string(1000000 + i));
            store->SetInt("count", i);
            ASSERT_TRUE(store->Flush());
        };
        for (int i = 0; i < 400; ++i) commit(i);  // several checkpoints: the log is at its working size
        const auto working = std::filesystem::file_size(wal);
        EXPECT_GT(working, 0u);
        EXPECT_LE(working, 512u * 1024u) << "within the size limit";
        for (int i = 400; i < 800; ++i) commit(i);
        EXPECT_EQ(std::filesystem::file_size(wal), working) << "later commits overwrote the log, none grew it";
    }
    EXPECT_EQ(OnDisk(path, "count"), 799);
}

} // namespace
