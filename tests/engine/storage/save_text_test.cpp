// The save text (`daycare --dump-save` and its import): one sorted, escaped line per key, an
// exact round trip, a lenient reading of line ends, and a malformed line that fails the whole
// import by its number and leaves the store untouched.
#include "engine/core/log.h"
#include "engine/storage/save_text.h"
#include "engine/storage/settings_store.h"
#include "storage_temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Each test gets its own fixture object and so its own in-memory store, which keeps keys set by
// one test out of another's dump.
class SaveTextTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(":memory:");
};

} // namespace

// The keys go in out of order, and the expected text puts them in byte order: "id.PlayerCredit"
// comes before "id.currLovePercent" because 'P' (0x50) is below 'c' (0x63).
TEST_F(SaveTextTest, DumpIsOneSortedEscapedLinePerKey) {
    store->SetString("id.PlayerCredit", "5000");
    store->SetInt("id.dayCount", -1);
    // 0.15f is not exactly 0.15. The dump carries nine significant digits, 0.150000006, which is
    // enough to identify any float exactly.
    store->SetFloat("id.currLovePercent", 0.15f);
    // Left unescaped, a tab would add a field and a newline would start another line, so both the
    // key and the value have to be escaped.
    store->SetString("b\tkey", "tab\tnew\nline\rback\\slash");
    store->SetString("a.empty", "");
    EXPECT_EQ(DumpStore(*store), "a.empty\ttext\t\n"
                                 "b\\tkey\ttext\ttab\\tnew\\nline\\rback\\\\slash\n"
                                 "id.PlayerCredit\ttext\t5000\n"
                                 "id.currLovePercent\tfloat\t0.150000006\n"
                                 "id.dayCount\tint\t-1\n");
    EXPECT_EQ(DumpStore(*SettingsStore::Open(":memory:")), "");
}

TEST_F(SaveTextTest, DumpAndImportRoundTripExactly) {
    // The length is passed because the text holds a NUL, where a plain C string would end. The
    // opening backslash and 't' are two ordinary characters that must not come back as a tab.
    const std::string bytes("\\t is not a tab\t\n\r\\\0\xe2\x82\xac", 21);
    store->SetString("text", bytes);
    store->SetString("key\nwith\\escapes\t", "v");
    store->SetInt("int.min", INT_MIN);
    store->SetInt("int.max", INT_MAX);
    // These are values that a short decimal form or a careless parse would lose: negative zero,
    // the smallest subnormal (1e-45f rounds to it), both ends of the normal range and the
    // infinities. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // 16777216 when it is stored.
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            16777217.0f, 3.14159274f};
    for (size_t i = 0; i < std::size(floats); ++i) store->SetFloat("float." + std::to_string(i), floats[i]);
    // NaN stays out of the array because it compares unequal to itself, so the equality check in
    // the loop below would fail.
    store->SetFloat("float.nan", std::numeric_limits<float>::quiet_NaN());
    const std::string dump = DumpStore(*store);

    auto other = SettingsStore::Open(":memory:");
    // This key is not in the dump, so its absence later shows that an import replaces the contents
    // instead of merging into them.
    other->SetInt("stale", 1);
    const ImportResult result = ImportStore(*other, dump);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(DumpStore(*other), dump);
    EXPECT_FALSE(other->HasKey("stale"));
    EXPECT_EQ(other->GetString("text"), bytes);
    EXPECT_EQ(other->GetString("key\nwith\\escapes\t"), "v");
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float got = other->GetFloat("float." + std::to_string(i));
        EXPECT_EQ(got, floats[i]) << i;
        // -0.0f equals 0.0f, so only the sign bit shows that the minus survived.
        EXPECT_EQ(std::signbit(got), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(other->GetFloat("float.nan")));
}

TEST_F(SaveTextTest, ImportAcceptsEmptyLinesCrlfAndNoTrailingNewline) {
    // Only the line end is stripped: the value of "b" is one space before a CRLF and must stay one
    // space. The last line ends without a newline and still counts.
    const ImportResult result = ImportStore(*store, "\r\na\tint\t1\r\n\nb\ttext\t \r\nc\tfloat\t-2.5e3");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), " ");
    EXPECT_EQ(store->GetFloat("c"), -2500.0f);
    // A text without lines is a valid import of nothing, so it removes the three keys just loaded.
    EXPECT_TRUE(ImportStore(*store, "").ok);
    EXPECT_TRUE(store->All().empty());
}

TEST_F(SaveTextTest, AMalformedLineFailsTheImportWithItsNumberAndLeavesTheStoreUntouched) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"a\tint\t1\nb\tint", "line 2: expected key<TAB>type<TAB>value, found 2 fields"},
        {"just a key", "line 1: expected key<TAB>type<TAB>value, found 1 field"},
        {"a\tint\t1\n\n\na\ttext\tx\ty", "line 4: expected key<TAB>type<TAB>value, found 4 fields"},
        {"a\tbool\ttrue", "line 1: unknown type \"bool\" (use int, float or text)"},
        {"a\tInt\t1", "line 1: unknown type \"Int\" (use int, float or text)"},
        {"a\tint\t1.5", "line 1: int value \"1.5\" is not an integer"},
        {"a\tint\t", "line 1: int value \"\" is not an integer"},
        {"a\tint\t+1", "line 1: int value \"+1\" is not an integer"},
        {"a\tint\t 1", "line 1: int value \" 1\" is not an integer"},
        {"a\tint\t2147483648", "line 1: int value \"2147483648\" is out of range"},
        {"a\tint\t-2147483649", "line 1: int value \"-2147483649\" is out of range"},
        {"a\tint\t99999999999999999999", "line 1: int value \"99999999999999999999\" is out of range"},
        {"a\tfloat\tabc", "line 1: float value \"abc\" is not a number"},
        {"a\tfloat\t1.5f", "line 1: float value \"1.5f\" is not a number"},
        {"a\tfloat\t", "line 1: float value \"\" is not a number"},
        {"a\tfloat\t1e39", "line 1: float value \"1e39\" is out of range"},
        {"a\ttext\tbad \\q escape", "line 1: bad escape in the value (use \\\\ \\t \\n \\r \\0)"},
        {"a\ttext\tends in \\", "line 1: bad escape in the value (use \\\\ \\t \\n \\r \\0)"},
        {"a\\x\ttext\tv", "line 1: bad escape in the key (use \\\\ \\t \\n \\r \\0)"},
        {"x\tint\t1\n\tint\t1", "line 2: empty key"},
        {"a\tint\t1\nb\tint\t2\na\ttext\tagain", "line 3: duplicate key \"a\" (first on line 1)"},
    };
    store->SetString("kept", "as it was");
    store->SetInt("kept.int", 7);
    ASSERT_TRUE(store->Flush());
    const std::string before = DumpStore(*store);
    for (const Case& c : cases) {
        // One store serves all the cases. Several begin with a good line, such as "a\tint\t1", so
        // an import that applied lines as it read them would show up in the dump comparison.
        const ImportResult result = ImportStore(*store, c.text);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_EQ(DumpStore(*store), before) << c.text;
    }
}

TEST_F(SaveTextTest, ASuccessfulImportIsCommitted) {
    StorageTempDir dir;
    const std::string path = dir.File("save.db");
    auto target = SettingsStore::Open(path);
    target->SetInt("old", 1);
    // Nothing here calls Flush, so the commit has to come from the import itself.
    ASSERT_TRUE(ImportStore(*target, "new\ttext\tvalue\n").ok);
    // Another connection sees only committed data.
    auto reader = SettingsStore::Open(path);
    // The missing "old" shows that the removal was committed along with the new key.
    EXPECT_EQ(DumpStore(*reader), "new\ttext\tvalue\n");
}
