// The settings store: values read back exactly and absent or mistyped keys give the default (a
// wrong type with a warning naming key and types), deletes, sorted listings, whole replacements,
// what a close and another connection see, and a damaged file or an unmakeable folder met by
// moving it aside or falling back to memory; a refused copy of the file told until one succeeds.
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "storage_temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>

using namespace engine;
using Type = SettingsEntry::Type;

namespace {

// Reads in binary so bytes compare exactly. A file that cannot be opened gives an empty string,
// which then fails the comparison with the expected bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// caller opens a store on the same path.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Supplies an in-memory store and a log capture, both new for each test. Members are built in
// declaration order, so the memory store is already open when the capture starts, and tests can
// expect an empty log at first.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(":memory:");
    LogCapture log;
};

} // namespace

TEST_F(SettingsStoreTest, ValuesReadBackExactlyAndAbsentKeysGiveDefaultsSilently) {
    // The explicit length keeps the NUL and what follows it. The byte 0xff never occurs in valid
    // UTF-8, so this also checks that text is kept as raw bytes.
    const std::string bytes("tab\there\nnew line \\ \0 nul \xff\xfe", 27);
    store->SetInt("int.min", INT_MIN);
    store->SetInt("int.max", INT_MAX);
    store->SetFloat("float", 0.15f);
    store->SetFloat("float.inf", -std::numeric_limits<float>::infinity());
    store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("text", bytes);
    store->SetString("text.empty", "");

    // The defaults passed here differ from the stored values, so a read that wrongly fell back
    // would be noticed.
    EXPECT_EQ(store->GetInt("int.min", 7), INT_MIN);
    EXPECT_EQ(store->GetInt("int.max", 7), INT_MAX);
    EXPECT_EQ(store->GetFloat("float", 7), 0.15f);
    EXPECT_EQ(store->GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(store->GetFloat("float.nan")));
    EXPECT_EQ(store->GetString("text", "x"), bytes);
    // Empty text is a stored value, not an absent key: the default "x" must not replace it.
    EXPECT_EQ(store->GetString("text.empty", "x"), "");
    EXPECT_TRUE(store->HasKey("text.empty"));

    EXPECT_EQ(store->GetInt("absent", -1), -1);
    EXPECT_EQ(store->GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("absent", "5000"), "5000");
    EXPECT_FALSE(store->HasKey("absent"));
    // Covers the whole test: neither the exact reads nor the reads of absent keys may log a line.
    EXPECT_TRUE(log.Lines().empty());
}

// No conversion is tried even where one would work: the text "12" is not parsed as an int, and the
// int 3 is not widened to a float.
TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefaultAndWarnsNamingKeyAndBothTypes) {
    store->SetInt("k.int", 3);
    store->SetFloat("k.float", 1.5f);
    store->SetString("k.text", "12");
    struct Case {
        const char* key;
        Type read;
        const char* warning;
    };
    // Each stored type is read as both of the other two, which makes six pairs.
    const Case cases[] = {
        {"k.int", Type::Float, "settings: key \"k.int\" is stored as int, read as float; using the default"},
        {"k.int", Type::Text, "settings: key \"k.int\" is stored as int, read as text; using the default"},
        {"k.float", Type::Int, "settings: key \"k.float\" is stored as float, read as int; using the default"},
        {"k.float", Type::Text, "settings: key \"k.float\" is stored as float, read as text; using the default"},
        {"k.text", Type::Int, "settings: key \"k.text\" is stored as text, read as int; using the default"},
        {"k.text", Type::Float, "settings: key \"k.text\" is stored as text, read as float; using the default"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one below belongs to this read alone.
        log.Clear();
        switch (c.read) {
        case Type::Int: EXPECT_EQ(store->GetInt(c.key, -9), -9) << c.key; break;
        case Type::Float: EXPECT_EQ(store->GetFloat(c.key, -9.f), -9.f) << c.key; break;
        case Type::Text: EXPECT_EQ(store->GetString(c.key, "def"), "def") << c.key; break;
        }
        ASSERT_EQ(log.Lines().size(), 1u) << c.key;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Lines()[0].text;
    }
}

// A key has one entry whatever its type, so the int must take the place of the text instead of
// standing beside it.
TEST_F(SettingsStoreTest, SettingAnotherTypeReplacesTheKey) {
    store->SetString("key", "text");
    store->SetInt("key", 4);
    const auto all = store->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].type, Type::Int);
    EXPECT_EQ(all[0].i, 4);
    EXPECT_EQ(store->GetInt("key"), 4);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that does not exist must leave the others as they are.
    store->DeleteKey("never.there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    store->SetInt("a", 5); // still usable afterwards
    EXPECT_EQ(store->GetInt("a"), 5);
}

// Order goes by byte value, not by language rules: 'B' (0x42), '_' (0x5f), then 'a' (0x61). "a.b"
// precedes "ab" since '.' is 0x2e, and the accented key follows "ab" because its second byte,
// 0xc3, is above 'b' (0x62).
TEST_F(SettingsStoreTest, AllIsSortedByKeyInByteOrderWithTypedValues) {
    for (const char* key : {"b", "a\xc3\xa9", "B", "a.b", "ab", "a", "_"}) store->SetString(key, key);
    store->SetFloat("f", 0.1f);
    std::vector<std::string> keys;
    for (const SettingsEntry& e : store->All()) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "_", "a", "a.b", "ab", "a\xc3\xa9", "b", "f"}));
    const SettingsEntry f = store->All().back();
    EXPECT_EQ(f.type, Type::Float);
    // The entry holds the float widened to double, about 0.10000000149, so comparing with the
    // double literal 0.1 would fail.
    EXPECT_EQ(f.f, double(0.1f));
}

TEST_F(SettingsStoreTest, ReplaceAllSwapsTheContentsOrRollsBackWhole) {
    store->SetInt("old", 1);
    EXPECT_TRUE(store->ReplaceAll({{.key = "a", .type = Type::Text, .s = "x"}, {.key = "b", .i = 2}}));
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetString("a"), "x");

    store->SetInt("pending", 3); // committed before the failed replacement, so it stays
    // The first list has a valid entry before the one with an empty key, so "c" must be undone if
    // it was already written. The second holds 2^40, 1099511627776, which does not fit a 32-bit
    // int.
    for (const auto& bad : {std::vector<SettingsEntry>{{.key = "c", .i = 1}, {.key = ""}},
                            std::vector<SettingsEntry>{{.key = "c", .i = 1LL << 40}}}) {
        log.Clear();
        EXPECT_FALSE(store->ReplaceAll(bad));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_FALSE(store->HasKey("c"));
        // The three are "a" and "b" from the successful replacement, plus "pending".
        EXPECT_EQ(store->All().size(), 3u);
        EXPECT_EQ(store->GetInt("pending"), 3);
    }
}

// The setter returns nothing to check, so the error in the log is how the refusal is seen.
TEST_F(SettingsStoreTest, AnEmptyKeyIsRefusedWithAnError) {
    store->SetInt("", 1);
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "settings: refusing to store a value under an empty key"));
}

TEST_F(SettingsStoreTest, WritesNotFlushedAreKeptByANormalClose) {
    StorageTempDir dir;
    // Neither "nested" nor "folders" exists yet, so opening the store has to create both.
    const std::string path = dir.File("nested/folders/save.db");
    {
        auto file = SettingsStore::Open(path);
        EXPECT_EQ(file->Path(), path);
        file->SetInt("flushed", 1);
        EXPECT_TRUE(file->Flush());
        // This write and the delete after it have no Flush. Leaving the block destroys the store,
        // and that close must commit them both.
        file->SetString("PauseTime", "2026-12-22T21:30:05+01:00");
        file->DeleteKey("flushed");
    }
    auto reopened = SettingsStore::Open(path);
    EXPECT_EQ(reopened->GetString("PauseTime"), "2026-12-22T21:30:05+01:00");
    EXPECT_FALSE(reopened->HasKey("flushed"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, OnlyFlushedWritesAreVisibleToAnotherConnection) {
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    auto writer = SettingsStore::Open(path);
    writer->SetInt("first", 1);
    // Opened while the writer still holds an uncommitted change, which must neither block the
    // opening nor be visible through it.
    auto reader = SettingsStore::Open(path);
    EXPECT_FALSE(reader->HasKey("first"));
    EXPECT_TRUE(writer->Flush());
    // The same reader finds the value without being reopened, so a missing key is looked up again
    // instead of being remembered.
    EXPECT_EQ(reader->GetInt("first"), 1);
    EXPECT_TRUE(log.Lines().empty());
}

// The browser build copies the file to IndexedDB after each commit; a refused copy is told as
// a store not saved, while the file itself goes on taking every write.
TEST_F(SettingsStoreTest, ARefusedCopyOfTheFileIsAProblemUntilACopySucceeds) {
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    auto file = SettingsStore::Open(path);
    ASSERT_TRUE(file->Saved());
    // The tests below compare revisions only for equal or different, so the size of a step is not
    // relied on.
    int revision = file->StatusRevision();

    file->SetCopyProblem("the browser's storage is full");
    EXPECT_FALSE(file->Saved());
    EXPECT_TRUE(file->OnFile()) << "the values stay in the file";
    EXPECT_TRUE(file->Copied());
    EXPECT_EQ(file->Problem(), "the browser's storage is full");
    EXPECT_NE(file->StatusRevision(), revision) << "a notice follows the revision";
    EXPECT_TRUE(log.AnyContaining("is not kept (the browser's storage is full)"));
    revision = file->StatusRevision();
    file->SetCopyProblem("the browser's storage is full");
    EXPECT_EQ(file->StatusRevision(), revision) << "the same problem again changes nothing";

    file->SetInt("credits", 12);
    // Flush answers for the file and Saved also takes the copy into account, so here one is true
    // while the other stays false.
    EXPECT_TRUE(file->Flush());
    EXPECT_FALSE(file->Saved()) << "only a copy that succeeds clears it";
    // A second connection confirms that the write reached the file while the copy problem still
    // stood.
    EXPECT_EQ(SettingsStore::Open(path)->GetInt("credits"), 12);

    file->SetCopyProblem("");
    EXPECT_TRUE(file->Saved());
    EXPECT_EQ(file->Problem(), "");
    // Clearing the problem moves the revision too, so whoever shows a notice can tell when to take
    // it down.
    EXPECT_NE(file->StatusRevision(), revision);
}

namespace {

// Names of files moved aside contain the local time, so this fixture fixes both the clock and the
// time zone. 2026-12-22 21:30:05 in UTC then always gives the suffix "20261222-213005".
class SettingsStoreRecoveryTest : public SettingsStoreTest {
protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        const char* tz = getenv("TZ");
        // Copied before setenv below, which may invalidate the pointer that getenv returned.
        if (tz) oldTz = tz;
        // Remembers whether TZ was set at all, since an unset variable and an empty one are
        // restored differently.
        hadTz = tz != nullptr;
        setenv("TZ", "UTC0", 1);
        // Makes the C library read the changed TZ.
        tzset();
        Clock::SetNow(std::chrono::sys_days(std::chrono::year(2026) / 12 / 22) + std::chrono::hours(21) +
                      std::chrono::minutes(30) + std::chrono::seconds(5));
    }
    // The clock and TZ belong to the whole process, so both must be put back or later tests would
    // run at the fixed time.
    void TearDown() override {
        Clock::UseSystemClock();
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        SettingsStoreTest::TearDown();
    }
    StorageTempDir dir;
    std::string oldTz;
    bool hadTz = false;
};

} // namespace

TEST_F(SettingsStoreRecoveryTest, AFileThatIsNotAStoreIsMovedAsideAndAFreshStoreTakesOver) {
    const std::string path = dir.File("save.db");
    const std::string garbage = "this is not a database, just bytes \x01\x02\x03 repeated... ";
    // Both rounds run at the same fixed second. The first aside name is taken by the second round,
    // so that file gets "-2" added and the earlier one is not overwritten.
    for (const std::string& aside : {path + ".corrupt-20261222-213005", path + ".corrupt-20261222-213005-2"}) {
        // In the second round this overwrites the working store that the first round left at the
        // same path.
        WriteFile(path, garbage);
        log.Clear();
        auto store = SettingsStore::Open(path);
        EXPECT_EQ(store->Path(), path);
        // One line has to tell the whole event: the path that failed and the name its file now
        // has.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(path + " is not a usable settings store"), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(aside), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(ReadFile(aside), garbage);

        store->SetInt("fresh", 1);
        // Closes the store first, so the value read next comes from the file, and the next round
        // does not rewrite a file that is still open.
        store.reset();
        EXPECT_EQ(SettingsStore::Open(path)->GetInt("fresh"), 1);
    }
}

TEST_F(SettingsStoreRecoveryTest, ADamagedDatabaseIsMovedAsideWithItsBytesKept) {
    const std::string path = dir.File("save.db");
    {
        auto store = SettingsStore::Open(path);
        // The values alone come to 80,000 bytes, so the table extends well past the part of the
        // file that is left intact below.
        for (int i = 0; i < 2000; ++i) store->SetString("key." + std::to_string(i), std::string(40, 'x'));
    }
    // Read after the block has closed the store, so no open connection can still change the file.
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 16384u);
    // Keep the header, scribble over the pages of the table.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = char(i * 31);
    WriteFile(path, bytes);

    auto store = SettingsStore::Open(path);
    EXPECT_TRUE(log.AnyContaining(path + " is not a usable settings store"));
    EXPECT_EQ(ReadFile(path + ".corrupt-20261222-213005"), bytes);
    // The replacement starts empty: no keys are salvaged from the damaged file, whose bytes are
    // kept beside it.
    EXPECT_TRUE(store->All().empty());
    store->SetInt("fresh", 2);
    EXPECT_EQ(store->GetInt("fresh"), 2);
}

TEST_F(SettingsStoreRecoveryTest, AFolderThatCannotBeCreatedFallsBackToMemory) {
    // A regular file stands where the folder would have to be, so creating it fails for every
    // user, root included.
    WriteFile(dir.File("a-file"), "x");
    const std::string path = dir.File("a-file/save.db");
    auto store = SettingsStore::Open(path);
    // The store reports where its values really live, not the path that was asked for.
    EXPECT_EQ(store->Path(), ":memory:");
    EXPECT_TRUE(log.AnyContaining("settings: cannot use " + path));
    EXPECT_FALSE(store->OnFile());
    EXPECT_EQ(store->Problem(), "its folder cannot be made");
    store->SetString("still", "works");
    EXPECT_EQ(store->GetString("still"), "works");
    // Values work in memory, but Flush must still return false, or a caller would take them for
    // saved.
    EXPECT_FALSE(store->Flush()) << "nothing reached a file";
}
