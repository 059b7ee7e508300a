// Short credit texts, the 32-bit utilities and the threshold data that feeds the tables.
#include "game/core/number_handler.h"
#include "game/core/number_thresholds.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <optional>

namespace {

using engine::Credit;
using game::NumberHandler;
using game::ThresholdLists;

// Checks the path from threshold data to displayed text. LoadNumberThresholds turns a JSON file
// into ThresholdLists or an error text, the lists are copied into a NumberHandler, FillTables
// parses them into static tables, and GetString chooses suffix and decimals from those. Tables and
// decimal mark belong to the class and outlive any one handler, so the fixture restores both
// around each test. The tests at the end leave the tables alone: they set LC_ALL for the locale
// lookup, or hand the loader files with a single fault and compare the whole message.
const std::string kAssetPath = std::string(DAYCARE_ASSETS_DIR) + "/number_thresholds.json";

// For amounts too large for an integer literal. The parse result is dereferenced unchecked, so the
// text has to be a valid decimal integer.
Credit C(const char* decimal) { return *engine::ParseCredit(decimal); }
Credit Pow10(unsigned e) { return Credit::Pow10(e); }

// Sets the scene data the way the content layer does.
void SetLists(NumberHandler& h, const ThresholdLists& lists) {
    // Copies the texts only; nothing is parsed or checked until the tables are filled.
    h.rngQuintillion = lists.rngQuintillion;
    h.rngSextillion = lists.rngSextillion;
    h.rngSeptillion = lists.rngSeptillion;
    h.rngOctillion = lists.rngOctillion;
    h.rngNonillion = lists.rngNonillion;
    h.rngDecillion = lists.rngDecillion;
}

// The handler dies at the end of this function, but its work stays, because FillTables writes to
// static members.
void FillFrom(const ThresholdLists& lists) {
    NumberHandler h;
    SetLists(h, lists);
    h.FillTables();
}

ThresholdLists ShippedLists() {
    auto loaded = game::LoadNumberThresholds(kAssetPath);
    // Records the loader's message before std::get throws on the wrong alternative, so that a
    // broken asset file is reported with its reason.
    if (auto* error = std::get_if<std::string>(&loaded)) ADD_FAILURE() << *error;
    return std::get<ThresholdLists>(loaded);
}

// Every test starts from the shipped scene data and the "." mark, and leaves them so.
class NumberHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    // Runs before and after each test, since a test may replace the tables or the mark and both
    // are shared by the whole process.
    static void Restore() {
        FillFrom(ShippedLists());
        NumberHandler::SetDecimalMark('.');
    }
    engine::LogCapture log;
};

struct TextCase {
    Credit value;
    // An owning string, because several expected texts are put together at run time.
    std::string text;
};

TEST_F(NumberHandlerTest, GetStringWithPointMark) {
    // Negative amounts and those below 1000 are written in full. With the shipped lists a value
    // below 10 units gets three decimals, below 100 two and below 1000 one, rounded half up, with
    // trailing zeros dropped: 12345 is 12.345, so "12.35K". The suffix is chosen before rounding,
    // which is why 999950 becomes "1000K" and not "1M". "Dc" is the last suffix and keeps two
    // decimals at any size: 1234995 * 10^30 is 1234.995 units and gives "1235Dc".
    const TextCase cases[] = {
        {0, "0"}, {7, "7"}, {999, "999"},
        {-5, "-5"}, {-1234567, "-1234567"}, {-Pow10(40), "-1" + std::string(40, '0')},
        {1000, "1K"}, {1001, "1.001K"}, {1234, "1.234K"}, {9999, "9.999K"},
        {10000, "10K"}, {12345, "12.35K"}, {99994, "99.99K"}, {99995, "100K"},
        {123456, "123.5K"}, {999949, "999.9K"}, {999950, "1000K"}, {999999, "1000K"},
        {1000000, "1M"}, {1500000, "1.5M"}, {1234567, "1.235M"},
        {1000499, "1M"}, {1000500, "1.001M"},
        {25000000, "25M"}, {123456789, "123.5M"}, {999999999, "1000M"},
        {Pow10(9), "1B"}, {Pow10(12), "1T"}, {Pow10(15), "1Qa"},
        {Pow10(18) - 1, "1000Qa"},
        {Pow10(18), "1Qi"}, {Pow10(21), "1Sx"}, {Pow10(24), "1Sp"},
        {Pow10(27), "1Oc"}, {Pow10(30), "1No"}, {Pow10(33), "1Dc"},
        {Credit(1234567) * Pow10(12), "1.235Qi"},
        {Pow10(19) - 1, "10Qi"},
        {C("18446744073709551615"), "18.45Qi"},  // 2^64 - 1, either side of 64 bits
        {C("18446744073709551616"), "18.45Qi"},
        {Pow10(33) - 1, "1000No"},
        {Credit(15) * Pow10(32), "1.5Dc"}, {Pow10(36), "1000Dc"},
        {Credit(1234) * Pow10(33), "1234Dc"},
        {C("1234995") * Pow10(30), "1235Dc"},
        {C("340282366920938463463374607431768211455"), "340282.37Dc"},  // 2^128 - 1
        {Pow10(40) + Pow10(30) * 5, "10000000.01Dc"},  // beyond 128 bits
        {Pow10(60), "1" + std::string(27, '0') + "Dc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberHandler::GetString(c.value), c.text) << engine::ToDecimal(c.value);
}

// Amounts of thousands of digits are rounded on their decimal text; the result is the one the
// division would give, carries out of the top included.
TEST_F(NumberHandlerTest, GetStringOfVeryLongAmountsRoundsLikeTheDivision) {
    // The row of nines carries through every digit and grows by one. In the last row the 5 stands
    // at 10^30, exactly half of the last decimal kept, so the ending .44 must become .45.
    const Credit cases[] = {
        Pow10(2000), Pow10(1100) - 1, Pow10(1500) * 1234567 + Pow10(1480) * 5, Pow10(1500) * 1234567 + Pow10(1480) * 4,
        C(("7" + std::string(1200, '4') + "5" + std::string(30, '0')).c_str()),
    };
    for (const Credit& value : cases) {
        // Adding half of the divisor first makes the truncating division round half up; q is then
        // the amount in hundredths of 10^33.
        Credit q = (value + Pow10(30) * 5) / Pow10(31);  // "Dc": two decimals, so / 10^31
        std::string digits = engine::ToDecimal(q);
        std::string expected = digits.substr(0, digits.size() - 2);
        const std::string decimals = digits.substr(digits.size() - 2);
        // Drops trailing zeros as the short texts do: "00" also loses the mark, and "50" is
        // written ".5".
        if (decimals == "00") expected += "Dc";
        else if (decimals[1] == '0') expected += "." + decimals.substr(0, 1) + "Dc";
        else expected += "." + decimals + "Dc";
        EXPECT_EQ(NumberHandler::GetString(value), expected) << engine::ToDecimal(value).substr(0, 40);
    }
    // Worked by hand as a check on the calculation above: the value rounds up to 10^1100, and
    // 10^1100 / 10^33 is 10^1067, a 1 with 1067 zeros.
    EXPECT_EQ(NumberHandler::GetString(Pow10(1100) - 1), "1" + std::string(1067, '0') + "Dc");
}

// The mark replaces the point and nothing else; amounts written in full get no grouping.
TEST_F(NumberHandlerTest, GetStringWithCommaMark) {
    NumberHandler::SetDecimalMark(',');
    const TextCase cases[] = {
        {999, "999"}, {1000, "1K"}, {1234, "1,234K"}, {12345, "12,35K"},
        {Credit(15) * Pow10(32), "1,5Dc"}, {-1234567, "-1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberHandler::GetString(c.value), c.text);
}

TEST_F(NumberHandlerTest, TablesHoldTheFirstThreeEntriesParsed) {
    ThresholdLists lists = ShippedLists();
    // A fourth entry, 41 digits long and so still in rising order. The tables must take the first
    // three and leave entry 2 at 10^33.
    lists.rngNonillion.push_back("9" + std::string(40, '9'));
    FillFrom(lists);
    EXPECT_EQ(NumberHandler::m_Quintillion[0], Pow10(19));
    EXPECT_EQ(NumberHandler::m_Sextillion[1], Pow10(23));
    EXPECT_EQ(NumberHandler::m_Nonillion[2], Pow10(33));
}

// The entries are the bounds at which the number of decimals or the suffix changes. With the first
// one lowered to 2 * 10^18, 1.23 units still get three decimals but 3.12 units only two.
TEST_F(NumberHandlerTest, SceneThresholdsDecideTheRowsFromQi) {
    ThresholdLists lists = ShippedLists();
    lists.rngQuintillion[0] = "2000000000000000000";  // "Qi" leaves three decimals at 2 * 10^18
    lists.rngNonillion[2] = "5" + std::string(32, '0');  // "Dc" starts at 5 * 10^32
    FillFrom(lists);
    EXPECT_EQ(NumberHandler::GetString(C("1234567890000000000")), "1.235Qi");
    EXPECT_EQ(NumberHandler::GetString(C("3123456789000000000")), "3.12Qi");
    // 6 * 10^32 lies above the lowered start of "Dc", so it is 0.6 of that unit, written without a
    // leading zero.
    EXPECT_EQ(NumberHandler::GetString(Credit(6) * Pow10(32)), ".6Dc");
    // Below 10^18 the bounds are fixed whatever the scene says.
    EXPECT_EQ(NumberHandler::GetString(Pow10(18) - 1), "1000Qa");
}

TEST_F(NumberHandlerTest, CreatingTheComponentInASceneFillsTheTables) {
    ThresholdLists lists = ShippedLists();
    lists.rngQuintillion[0] = "2000000000000000000";
    engine::Scene scene;
    scene.Load([&](engine::Scene& s) {
        // The lists are assigned after AddComponent has returned, so the changed bound can reach
        // the table only if the scene fills it after this callback's assignment.
        SetLists(*s.CreateObject("NumberHandler")->AddComponent<NumberHandler>(), lists);
    });
    EXPECT_EQ(NumberHandler::m_Quintillion[0], Credit(2) * Pow10(18));
}

// The tables that must survive are those SetUp filled, so entry 1 is still 10^29 after the
// refusal.
TEST_F(NumberHandlerTest, FillTablesRefusesBadDataAndKeepsTheTables) {
    ThresholdLists lists = ShippedLists();
    lists.rngOctillion[1] = "1e29";
    FillFrom(lists);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "economy: NumberHandler: rngOctillion[1] \"1e29\" is not a decimal "
                             "integer; keeping the previous thresholds"));
    EXPECT_EQ(NumberHandler::m_Octillion[1], Pow10(29));
    EXPECT_EQ(NumberHandler::GetString(Pow10(29)), "100Oc");
}

TEST_F(NumberHandlerTest, FormatNumber) {
    // Negative numbers and those below 10000 are grouped in full. From 10000 to 99999 there is one
    // rounded decimal: 10049 gives "10K", 10050 "10.1K". Seven digits are cut, not rounded, so
    // 1234567 is "1,234K", and eight move on to "KK". The smallest int is spelled as a subtraction
    // because 2147483648 does not fit an int literal.
    const std::pair<int, const char*> cases[] = {
        {1234, "1,234"}, {-5000, "-5,000"}, {12345, "12.3K"}, {99999, "100K"},
        {100000, "100K"}, {1234567, "1,234K"}, {12345678, "12.3KK"},
        {0, "0"}, {999, "999"}, {9999, "9,999"}, {10000, "10K"},
        {10049, "10K"}, {10050, "10.1K"}, {-999, "-999"},
        {2147483647, "2,147KK"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const auto& [num, text] : cases) EXPECT_EQ(NumberHandler::FormatNumber(num), text) << num;
}

// Point and comma swap roles: the comma marks the decimals, so the point has to separate the
// groups.
TEST_F(NumberHandlerTest, FormatNumberWithCommaMarkGroupsWithPoints) {
    NumberHandler::SetDecimalMark(',');
    EXPECT_EQ(NumberHandler::FormatNumber(-1234567), "-1.234.567");
    EXPECT_EQ(NumberHandler::FormatNumber(12345), "12,3K");
    EXPECT_EQ(NumberHandler::FormatNumber(1234567), "1.234K");
}

// The text comes back whole or not at all; it is not shortened to fit. A limit equal to its length
// in UTF-16 units keeps it, one unit less gives an empty result.
TEST_F(NumberHandlerTest, GetStringOfTextChecksUtf16Length) {
    struct Case {
        std::string_view text;
        int length;
        bool kept;
    };
    const Case cases[] = {
        {"12345", 5, true}, {"12345", 4, false}, {"", 0, true}, {"", -1, false},
        {"\xC3\xA9t\xC3\xA9", 3, true},          // "été": 3 units in 5 bytes
        {"\xF0\x9F\x98\x80", 2, true},           // one emoji: 2 units (a surrogate pair)
        {"\xF0\x9F\x98\x80", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberHandler::GetString(c.text, c.length), c.kept ? std::string(c.text) : "")
            << c.text << " / " << c.length;
}

TEST_F(NumberHandlerTest, NewNumberComputesAndLogsTheResult) {
    struct Case {
        int doubleNum, base10;
        bool isMul;
        Credit result;
    };
    // Without isMul the result is doubleNum * 10^base10, and a negative exponent divides toward
    // zero: -129 with -1 is -12, where rounding down would give -13. With isMul the two are
    // multiplied in 32 bits: 65536 * 65536 is 2^32 and wraps to 0, and 2147483647 * 2 is 2^32 - 2
    // and wraps to -2. An exponent above the maximum gives 0.
    const Case cases[] = {
        {3, 4, false, 30000}, {3, 4, true, 12},
        {-7, 2, false, -700}, {5, 0, false, 5}, {1, 40, false, Pow10(40)},
        {123, -1, false, 12}, {-129, -1, false, -12}, {7, -3, false, 0},
        {65536, 65536, true, 0}, {2147483647, 2, true, -2},  // 32-bit products wrap
        {1, NumberHandler::kMaxNewNumberExponent + 1, false, 0},
    };
    for (const auto& c : cases) {
        // Several rows give 0, so a line left by an earlier row could otherwise pass for this
        // one's.
        log.Clear();
        EXPECT_EQ(NumberHandler::NewNumber(c.doubleNum, c.base10, c.isMul), c.result)
            << c.doubleNum << ", " << c.base10 << ", " << c.isMul;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, engine::ToDecimal(c.result)));
    }
}

TEST_F(NumberHandlerTest, DecimalMarkAcceptsOnlyPointOrComma) {
    // Moves away from the default first, so that a refused mark which fell back to the point would
    // be noticed.
    NumberHandler::SetDecimalMark(',');
    NumberHandler::SetDecimalMark(' ');
    EXPECT_EQ(NumberHandler::DecimalMark(), ',');
    EXPECT_TRUE(log.AnyContaining("decimal mark ' ' is not supported"));
}

// Sets LC_ALL for one scope and puts the earlier state back. The environment belongs to the whole
// process, so a value left behind would reach later tests.
class ScopedLcAll {
public:
    explicit ScopedLcAll(const char* value) {
        // Copies the text, since the pointer from getenv may no longer be valid after setenv.
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        setenv("LC_ALL", value, 1);
    }
    ~ScopedLcAll() {
        // A variable that was not set is removed again, so that the test's value does not stay.
        if (old_) setenv("LC_ALL", old_->c_str(), 1);
        else unsetenv("LC_ALL");
    }
    // A copy would restore the variable a second time, possibly in the middle of another scope.
    ScopedLcAll(const ScopedLcAll&) = delete;
    ScopedLcAll& operator=(const ScopedLcAll&) = delete;

private:
    // Empty optional: LC_ALL was not set when the scope began.
    std::optional<std::string> old_;
};

TEST(NumberHandlerLocale, UnknownOrPlainLocaleGivesPoint) {
    // "C" has a point of its own; the other two name no installed locale, so the lookup must fall
    // back without letting an exception out.
    for (const char* name : {"C", "zz_NOWHERE.UTF-8", "not a locale"}) {
        ScopedLcAll scope(name);
        EXPECT_EQ(NumberHandler::DecimalMarkFromLocale(), '.') << name;
    }
}

TEST(NumberHandlerLocale, CommaLocaleGivesComma) {
    const char* name = "de_DE.UTF-8";
    try {
        // The constructor throws for a locale the machine lacks. Without this probe the fallback
        // to the point would look like a failure.
        std::locale probe(name);
    } catch (const std::exception&) {
        GTEST_SKIP() << name << " is not installed on this machine";
    }
    ScopedLcAll scope(name);
    EXPECT_EQ(NumberHandler::DecimalMarkFromLocale(), ',');
}

// ---- threshold data -------------------------------------------------------------------------

TEST(NumberThresholds, ShippedFileContinuesThePattern) {
    const ThresholdLists lists = ShippedLists();
    const std::vector<std::string>* suffixLists[] = {&lists.rngQuintillion, &lists.rngSextillion,
                                                     &lists.rngSeptillion, &lists.rngOctillion,
                                                     &lists.rngNonillion};
    // Runs on across the lists without a break: three entries in each of five lists cover 10^19 to
    // 10^33. A gap between two lists would fail at the first entry of the second.
    unsigned long exponent = 19;
    for (const auto* texts : suffixLists) {
        // Stops the test before the loop below reads past a short list.
        ASSERT_GE(texts->size(), 3u);
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(C((*texts)[k].c_str()), Pow10(exponent++));
    }
}

// The shipped lists as JSON fields, with some replaced (raw JSON) or, with "", left out.
std::string JsonWith(const std::map<std::string, std::string>& overrides) {
    const ThresholdLists lists = ShippedLists();
    const std::pair<const char*, const std::vector<std::string>*> fields[] = {
        {"rngQuintillion", &lists.rngQuintillion}, {"rngSextillion", &lists.rngSextillion},
        {"rngSeptillion", &lists.rngSeptillion},   {"rngOctillion", &lists.rngOctillion},
        {"rngNonillion", &lists.rngNonillion},     {"rngDecillion", &lists.rngDecillion},
    };
    std::string json = "{";
    for (const auto& [name, texts] : fields) {
        std::string value;
        // An override is inserted as it stands, so a row can put a number, an object or a broken
        // list where a list of texts belongs.
        if (auto it = overrides.find(name); it != overrides.end()) {
            value = it->second;
        } else {
            value = "[";
            // A size above 1 means something already follows the opening bracket, so a comma is
            // due; the object below uses the same test. Nothing is escaped, which suits texts made
            // of digits.
            for (const auto& t : *texts) value += (value.size() > 1 ? ",\"" : "\"") + t + "\"";
            value += "]";
        }
        if (value.empty()) continue;
        json += (json.size() > 1 ? ",\"" : "\"") + std::string(name) + "\":" + value;
    }
    return json + "}";
}

TEST(NumberThresholds, BadDataIsReportedWithFileAndEntry) {
    // 1 with 18 zeros; each "0" a row appends multiplies by ten, so e18 + "00" is 10^20.
    const std::string e18 = "1000000000000000000";
    const std::string e21 = e18 + "000";
    struct Case {
        std::string content;
        std::string error;  // after "<path>: "
    };
    // The entries must rise strictly from above 10^18, within a list and from one list to the
    // next, so equal neighbours are refused too. Signs and spaces are refused as well as letters.
    // Only the first fault is reported: in the rows with "1" and "2" those entries are also too
    // small, but the message names entry 0.
    const Case cases[] = {
        {"{\"rngQuintillion\": [", "not valid JSON"},
        {"[]", "the top level is not an object"},
        {JsonWith({{"rngOctillion", ""}}), "rngOctillion is missing"},
        {JsonWith({{"rngSextillion", "\"10\""}}), "rngSextillion is not a list"},
        {JsonWith({{"rngSeptillion", "[\"" + e21 + "0000\",\"" + e21 + "00000\"]"}}),
         "rngSeptillion has 2 entries, needs at least 3"},
        {JsonWith({{"rngSextillion", "[\"" + e21 + "0\", \"12x\", \"" + e21 + "000\"]"}}),
         "rngSextillion[1] \"12x\" is not a decimal integer"},
        {JsonWith({{"rngSextillion", "[\"" + e21 + "0\", 12, \"" + e21 + "000\"]"}}),
         "rngSextillion[1] 12 is not a text (write the number in quotes)"},
        {JsonWith({{"rngQuintillion", "[\"+" + e18 + "0\", \"1\", \"2\"]"}}),
         "rngQuintillion[0] \"+" + e18 + "0\" is not a decimal integer"},
        {JsonWith({{"rngQuintillion", "[\" " + e18 + "0\", \"1\", \"2\"]"}}),
         "rngQuintillion[0] \" " + e18 + "0\" is not a decimal integer"},
        {JsonWith({{"rngQuintillion", "[\"\", \"1\", \"2\"]"}}),
         "rngQuintillion[0] \"\" is not a decimal integer"},
        {JsonWith({{"rngQuintillion", "[\"" + e18 + "\", \"" + e18 + "00\", \"" + e21 + "\"]"}}),
         "rngQuintillion[0] \"" + e18 + "\" is not above 10^18"},
        {JsonWith({{"rngQuintillion", "[\"-" + e21 + "\", \"" + e18 + "00\", \"" + e21 + "\"]"}}),
         "rngQuintillion[0] \"-" + e21 + "\" is not above 10^18"},
        {JsonWith({{"rngQuintillion", "[\"" + e18 + "0\", \"" + e18 + "00\", \"" + e18 + "00\"]"}}),
         "rngQuintillion[2] \"" + e18 + "00\" is not above rngQuintillion[1] \"" + e18 + "00\""},
        {JsonWith({{"rngSextillion", "[\"" + e21 + "\", \"" + e21 + "00\", \"" + e21 + "000\"]"}}),
         "rngSextillion[0] \"" + e21 + "\" is not above the last entry of rngQuintillion"},
        {JsonWith({{"rngDecillion", "{}"}}), "rngDecillion is not a list"},
    };
    const auto dir = std::filesystem::path(::testing::TempDir()) / "number_thresholds_test";
    std::filesystem::create_directories(dir);
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = (dir / ("case" + std::to_string(n++) + ".json")).string();
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // the loader opens the file.
        std::ofstream(path) << c.content;
        const auto result = game::LoadNumberThresholds(path);
        // Guards the std::get below, which would throw if a bad file were accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.content;
        EXPECT_EQ(std::get<std::string>(result), path + ": " + c.error);
    }
    std::filesystem::remove_all(dir);
}

TEST(NumberThresholds, MissingFileAndOptionalDecillion) {
    const auto missing = game::LoadNumberThresholds("no/such/number_thresholds.json");
    ASSERT_TRUE(std::holds_alternative<std::string>(missing));
    EXPECT_EQ(std::get<std::string>(missing), "no/such/number_thresholds.json: cannot open the file");

    const std::string path = ::testing::TempDir() + "/no_decillion.json";
    // Leaving out rngDecillion is accepted and gives an empty list, while a missing rngOctillion
    // is an error in the test above.
    std::ofstream(path) << JsonWith({{"rngDecillion", ""}});
    const auto loaded = game::LoadNumberThresholds(path);
    ASSERT_TRUE(std::holds_alternative<ThresholdLists>(loaded));
    EXPECT_TRUE(std::get<ThresholdLists>(loaded).rngDecillion.empty());
    std::filesystem::remove(path);
}

} // namespace
