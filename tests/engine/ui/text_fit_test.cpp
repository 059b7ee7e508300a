// Fitting a label's text into its rectangle: shrink to the floor, then cut with an ellipsis;
// single-line labels never wrap, wrapped ones break between words; and the work done is bounded
// by the rectangle, whatever the length of the text.
#include "engine/ui/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::FitText;
using engine::TextBox;

size_t CodePoints(std::string_view s) {
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Every code point half the size wide; lines 1.2 sizes high. Counts what it is asked.
struct FixedFont final : engine::TextMeasurer {
    int calls = 0;
    size_t longest = 0;  // code points of the longest line measured
    float LineWidth(std::string_view line, int size) override {
        ++calls;
        longest = std::max(longest, CodePoints(line));
        return 0.5f * float(size) * float(CodePoints(line));
    }
    float LineHeight(int size) override { return 1.2f * float(size); }
    float LineSkip(int size) override { return 1.2f * float(size); }
};

struct FitCase {
    const char* name;
    std::string text;
    TextBox box;
    std::string shown;
    int pixelSize;
    bool cut;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class Fit : public testing::TestWithParam<FitCase> {};

TEST_P(Fit, ShowsWhatFitsAtTheLargestSizeThatFits) {
    FixedFont font;
    const FitCase& c = GetParam();
    const engine::FittedText fit = FitText(c.text, c.box, font);
    EXPECT_EQ(fit.text, c.shown);
    EXPECT_EQ(fit.pixelSize, c.pixelSize);
    EXPECT_EQ(fit.cut, c.cut);
}

const std::string kEllipsis(engine::kEllipsis);

INSTANTIATE_TEST_SUITE_P(
    Table, Fit,
    testing::Values(
        FitCase{"FitsAsItIs", "Go", {100, 40, 20, false}, "Go", 20, false},
        // 7 code points: 70 px at 20, 59.5 px at 17.
        FitCase{"ShrinksWholeRatherThanBreaking", "123.5Sp", {60, 40, 20, true}, "123.5Sp", 17, false},
        FitCase{"ShrinksForTheHeightToo", "Day 2", {200, 20, 20, false}, "Day 2", 16, false},
        // At the floor (12) a code point is 6 px: 15 of them and the ellipsis fill 96 of 100.
        FitCase{"CutAtTheFloorWithAnEllipsis", std::string(30, '9') + "Dc", {100, 40, 20, false},
                std::string(15, '9') + kEllipsis, 12, true},
        FitCase{"SingleLineNeverWraps", "first\nsecond", {400, 200, 20, false}, "first second", 20, false},
        FitCase{"WrapsBetweenWords", "one two three", {60, 100, 20, true}, "one\ntwo\nthree", 20, false},
        FitCase{"WrapKeepsNewlines", "a\nb", {200, 100, 20, true}, "a\nb", 20, false},
        // Two lines fit at 20 (24 + 24 <= 50) but the three words need three there: it shrinks
        // until two words share a line ("one two" is 59.5 px at 17).
        FitCase{"WrappedShrinksBeforeItCuts", "one two three", {60, 50, 20, true}, "one two\nthree", 17, false},
        // Two lines of 14.4 px fit in 30 at the floor; the second ends with the ellipsis.
        FitCase{"WrappedCutsItsLastLine", "aaaa bbbb cccc dddd eeee", {60, 30, 20, true},
                "aaaa bbbb\ncccc dddd" + kEllipsis, 12, true},
        FitCase{"AWordTooLongForAnyLineIsCutNotBroken", "x " + std::string(40, 'w'), {60, 100, 20, true},
                "x\n" + std::string(9, 'w') + kEllipsis, 12, true},
        FitCase{"CutsOnlyBetweenCodePoints", "ééééééééééééééééééééé", {60, 40, 20, false},
                "ééééééééé" + kEllipsis, 12, true},
        FitCase{"NothingToShow", "", {60, 40, 20, false}, "", 20, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Ten million digits cost what a short text does: only what the rectangle could show at the
// floor size is ever measured.
TEST(FitBound, AHugeTextIsMeasuredOnlyAsFarAsItCouldShow) {
    const std::string huge(10'000'000, '9');
    for (bool wrap : {false, true}) {
        FixedFont font;
        const TextBox box{255, 66, 45, wrap};
        const engine::FittedText fit = FitText(huge, box, font);
        EXPECT_TRUE(fit.cut);
        EXPECT_EQ(fit.pixelSize, 27);
        EXPECT_LE(0.5f * 27 * float(CodePoints(fit.text)), box.width);
        // At 27 px no line of 255 px holds more than 50 code points; two lines fit in 66 px.
        EXPECT_LE(font.longest, wrap ? 102u : 51u) << "wrap " << wrap;
        EXPECT_LT(font.calls, 40) << "wrap " << wrap;
    }
}

TEST(FitBound, AHugeWrappedParagraphIsLaidOutOnlyAsFarAsItCouldShow) {
    std::string words;
    for (int i = 0; i < 1'000'000; ++i) words += "ab ";
    FixedFont font;
    const engine::FittedText fit = FitText(words, {120, 100, 20, true}, font);
    EXPECT_TRUE(fit.cut);
    EXPECT_EQ(std::count(fit.text.begin(), fit.text.end(), '\n'), 5) << "six lines of 14.4 px fit in 100 at size 12";
    EXPECT_LT(font.calls, 2000);
}

TEST(Utf8Prefix, CountsCodePointsNotBytes) {
    EXPECT_EQ(engine::Utf8Prefix("aé€𝄞b", 4), "aé€𝄞");
    EXPECT_EQ(engine::Utf8Prefix("abc", 10), "abc");
    EXPECT_EQ(engine::Utf8Prefix("abc", 0), "");
}

} // namespace
