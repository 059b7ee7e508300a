// The credit amount's decimal text: what ParseCredit accepts and that ToDecimal reads back; the
// machine integers it is made from and read out as, at their edges.
#include "engine/core/credit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>

namespace {

TEST(Credit, ParseAcceptsOnlyPlainSignedDecimal) {
    // The second column is the text ToDecimal writes, which is not always the input: the sign of
    // zero and leading zeros are lost. The 30-digit row is beyond any 64-bit integer.
    const std::pair<const char*, const char*> accepted[] = {
        {"0", "0"}, {"-0", "0"}, {"007", "7"}, {"-12", "-12"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& [text, decimal] : accepted) {
        const auto value = engine::ParseCredit(text);
        // Has to be an ASSERT, because the next line dereferences the result.
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(engine::ToDecimal(*value), decimal);
    }
    // The last text is a digit one from another script, several bytes long in UTF-8; only the
    // ASCII digits count.
    for (const char* text : {"", "-", "+1", " 1", "1 ", "1,000", "1.0", "1e3", "--1", "0x10", "١"})
        EXPECT_FALSE(engine::ParseCredit(text)) << text;
}

TEST(Credit, ParseReadsOnlyTheViewNotWhatFollows) {
    // The view covers "123" while "45" follows directly in memory. A parser that ran on to the
    // terminating NUL would return 12345.
    const std::string_view text = std::string_view("12345").substr(0, 3);
    EXPECT_EQ(*engine::ParseCredit(text), 123);
}

TEST(Credit, ToDecimalRoundTripsLargeNegatives) {
    engine::Credit big = engine::Credit::Pow10(50);
    // -(10^50) - 1 has 51 digits: a one, 49 zeros and a one, which checks that inner zeros survive
    // in both directions.
    big = -big - 1;
    EXPECT_EQ(engine::ToDecimal(big), "-1" + std::string(49, '0') + "1");
    EXPECT_EQ(*engine::ParseCredit(engine::ToDecimal(big)), big);
}

// A long amount's text is kept from its reading or writing; only the form ToDecimal writes may
// stand for it, and a different amount never gets it.
TEST(Credit, LongAmountsKeepTheirTextAndNoOther) {
    const std::string digits = "9" + std::string(4999, '1');
    const engine::Credit value = *engine::ParseCredit(digits);
    EXPECT_EQ(engine::ToDecimal(value), digits);
    // Adding one changes only the last of the 5000 digits, so a result that carried over the text
    // of value would show here.
    EXPECT_EQ(engine::ToDecimal(value + 1), digits.substr(0, 4999) + "2");
    EXPECT_EQ(engine::ToDecimal(value), digits);
    // The text that was read has three zeros in front and so can't be handed back as it stands.
    const engine::Credit padded = *engine::ParseCredit("000" + digits);
    EXPECT_EQ(engine::ToDecimal(padded), digits);
    const engine::Credit negative = *engine::ParseCredit("-" + digits);
    EXPECT_EQ(engine::ToDecimal(negative), "-" + digits);
    // Negating must not leave the old text, with its minus sign, attached to the new amount.
    EXPECT_EQ(engine::ToDecimal(-negative), digits);
}

TEST(Credit, MachineIntegersInAndOutAtTheirEdges) {
    EXPECT_EQ(engine::ToDecimal(engine::Credit(LLONG_MIN)), "-9223372036854775808");
    EXPECT_EQ(engine::ToDecimal(engine::Credit(LLONG_MAX)), "9223372036854775807");
    EXPECT_EQ(engine::ToDecimal(engine::Credit(std::int8_t(-7))), "-7");
    EXPECT_TRUE(engine::Credit(LLONG_MIN) < LLONG_MIN + 1LL);
    EXPECT_TRUE(engine::Credit(LLONG_MAX) == LLONG_MAX);

    // 2^64 is put together from two factors of 2^32 because it doesn't fit in a long long.
    const engine::Credit two64 = engine::Credit::Pow10(0) * engine::Credit(1LL << 32) * engine::Credit(1LL << 32);
    EXPECT_EQ(engine::Credit(-1).ToUint64(), std::nullopt);
    EXPECT_EQ((two64 - 1).ToUint64(), UINT64_MAX);
    EXPECT_EQ(two64.ToUint64(), std::nullopt);
    // The pair is high half first: 2^64 is {1, 0}.
    EXPECT_EQ(two64.ToUint128(), (std::pair<std::uint64_t, std::uint64_t>{1, 0}));
    // 2^128 - 1 is the largest amount that fits. One more gives no value, and so does a negative
    // amount, rather than a wrapped number.
    EXPECT_EQ((two64 * two64 - 1).ToUint128(), (std::pair<std::uint64_t, std::uint64_t>{UINT64_MAX, UINT64_MAX}));
    EXPECT_EQ((two64 * two64).ToUint128(), std::nullopt);
    EXPECT_EQ(engine::Credit(-5).ToUint128(), std::nullopt);
}

TEST(Credit, DivisionTruncatesTowardZeroAndAMovedFromAmountIsZero) {
    EXPECT_EQ(engine::Credit(-7) / 2, -3);
    // The remainder takes the sign of the dividend, so that quotient and remainder fit together:
    // -3 * 2 + -1 = -7.
    EXPECT_EQ(engine::Credit(-7) % 2, -1);
    engine::Credit q = 999;
    q.AddThenDivide(5, 10);  // 999 + 5 = 1004, / 10
    EXPECT_EQ(q, 100);
    engine::Credit big = engine::Credit::Pow10(40);
    const engine::Credit moved = std::move(big);
    EXPECT_EQ(moved, engine::Credit::Pow10(40));
    EXPECT_EQ(big, 0);  // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
    // A moved-from amount can go on being used as an ordinary zero, without assigning to it first.
    big += 3;
    EXPECT_EQ(big, 3);
}

} // namespace
