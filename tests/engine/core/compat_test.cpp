// Reading floating-point text through the C library, where a standard library has no
// from_chars for it, accepts and refuses exactly what the standard one does and stops at the
// same character.
#include "engine/core/compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::stdx::ParseFloating;

namespace {

struct Outcome {
    std::errc ec;
    size_t used;
    double value;
};

template <class T>
Outcome Standard(const std::string& s, std::chars_format f) {
    T v = T(-7);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, f);
    return {r.ec, size_t(r.ptr - s.data()), double(v)};
}

template <class T>
Outcome Ours(const std::string& s, std::chars_format f) {
    T v = T(-7);
    const auto r = ParseFloating(s.data(), s.data() + s.size(), v, f);
    return {r.ec, size_t(r.ptr - s.data()), double(v)};
}

} // namespace

TEST(FloatingText, MatchesTheStandardLibrary) {
    const char* texts[] = {
        "0", "1.5", "-2.25", "3.", ".5", "-.5", "1e3", "1E-2", "2.5e", "1e+", "4.000000",
        "", "-", "+1", " 1", "\t2", "abc", "0x1p3", "0x", "-0x10", "1.5abc", "12,5",
        "inf", "-infinity", "nan", "1e400", "1e-400", "00012.50", "7..5",
    };
    for (const std::chars_format f : {std::chars_format::general, std::chars_format::fixed}) {
        for (const char* t : texts) {
            const std::string s = t;
            SCOPED_TRACE(s + (f == std::chars_format::fixed ? " (fixed)" : " (general)"));
            const Outcome want = Standard<double>(s, f), got = Ours<double>(s, f);
            EXPECT_EQ(got.ec, want.ec);
            // Where the standard stops at a bad range, its stopping point is all that is kept.
            EXPECT_EQ(got.used, want.used);
            if (want.ec == std::errc() && !std::isnan(want.value)) {
                EXPECT_EQ(got.value, want.value);
                EXPECT_EQ(Ours<float>(s, f).value, Standard<float>(s, f).value);
            }
        }
    }
}
