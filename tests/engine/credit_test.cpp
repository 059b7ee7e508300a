// The credit amount's decimal text: what ParseCredit accepts and that ToDecimal reads back.
#include "engine/core/credit.h"

#include <gtest/gtest.h>

namespace {

TEST(Credit, ParseAcceptsOnlyPlainSignedDecimal) {
    const std::pair<const char*, const char*> accepted[] = {
        {"0", "0"}, {"-0", "0"}, {"007", "7"}, {"-12", "-12"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (const auto& [text, decimal] : accepted) {
        const auto value = engine::ParseCredit(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(engine::ToDecimal(*value), decimal);
    }
    for (const char* text : {"", "-", "+1", " 1", "1 ", "1,000", "1.0", "1e3", "--1", "0x10", "١"})
        EXPECT_FALSE(engine::ParseCredit(text)) << text;
}

TEST(Credit, ParseReadsOnlyTheViewNotWhatFollows) {
    const std::string_view text = std::string_view("12345").substr(0, 3);
    EXPECT_EQ(*engine::ParseCredit(text), 123);
}

TEST(Credit, ToDecimalRoundTripsLargeNegatives) {
    engine::Credit big;
    mpz_ui_pow_ui(big.get_mpz_t(), 10, 50);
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
    EXPECT_EQ(engine::ToDecimal(value + 1), digits.substr(0, 4999) + "2");
    EXPECT_EQ(engine::ToDecimal(value), digits);
    const engine::Credit padded = *engine::ParseCredit("000" + digits);
    EXPECT_EQ(engine::ToDecimal(padded), digits);
    const engine::Credit negative = *engine::ParseCredit("-" + digits);
    EXPECT_EQ(engine::ToDecimal(negative), "-" + digits);
    EXPECT_EQ(engine::ToDecimal(-negative), digits);
}

} // namespace
