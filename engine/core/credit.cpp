// engine/core/credit.cpp — decimal text in and out of credit amounts.
#include "engine/core/credit.h"

namespace engine {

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
    return value;
}

std::string ToDecimal(const Credit& amount) {
    // sizeinbase may overstate by one digit; room for the sign and the terminator as well.
    std::string text(mpz_sizeinbase(amount.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, amount.get_mpz_t());
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

} // namespace engine
