// engine/core/credit.cpp — decimal text in and out of credit amounts.
#include "engine/core/credit.h"

namespace engine {
namespace {
// The decimal text of the long amount last read or written. Converting a very long amount is
// the slow part of showing and saving it (about a second for ten million digits), and the game
// mostly writes or shows the balance it has just read or saved: those reuse the text. Shorter
// amounts convert faster than they would compare.
constexpr size_t kRememberFrom = 1000;  // digits
struct LastText {
    Credit value;
    std::string text;
    bool valid = false;
};
LastText& Last() {
    static LastText last;
    return last;
}
void Remember(const Credit& value, std::string_view text) {
    LastText& last = Last();
    last.value = value;
    last.text.assign(text);
    last.valid = true;
}
} // namespace

std::optional<Credit> ParseCredit(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // The text is now known to be valid, so GMP's own reader cannot fail; it needs a
    // terminated copy because a string_view need not end in a NUL.
    Credit value;
    const std::string terminated(text);
    mpz_set_str(value.get_mpz_t(), terminated.c_str(), 10);
    // Only the form ToDecimal writes (no leading zero, no "-0") may stand for the value.
    const bool canonical = digits.front() != '0' || digits.size() == 1;
    if (digits.size() >= kRememberFrom && canonical) Remember(value, text);
    return value;
}

std::string ToDecimal(const Credit& amount) {
    const bool isLong = mpz_sizeinbase(amount.get_mpz_t(), 10) >= kRememberFrom;
    if (isLong && Last().valid && Last().value == amount) return Last().text;
    // sizeinbase may overstate by one digit; room for the sign and the terminator as well.
    std::string text(mpz_sizeinbase(amount.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, amount.get_mpz_t());
    text.resize(std::char_traits<char>::length(text.c_str()));
    if (isLong) Remember(amount, text);
    return text;
}

} // namespace engine
