// engine/core/credit.cpp — credit amounts on GMP, and decimal text in and out of them.
#include "engine/core/credit.h"

#include <gmp.h>

#include <climits>
#include <new>
#include <ostream>

namespace engine {

// The GMP integer inside a credit; constructed there by placement and never moved in memory.
struct CreditAccess {
    static_assert(sizeof(__mpz_struct) == sizeof(Credit::rep_) && alignof(__mpz_struct) <= alignof(Credit),
                  "Credit's storage holds one GMP integer");
    static mpz_ptr Z(Credit& c) { return std::launder(reinterpret_cast<mpz_ptr>(c.rep_)); }
    static mpz_srcptr Z(const Credit& c) { return std::launder(reinterpret_cast<const __mpz_struct*>(c.rep_)); }
    static void Init(Credit& c) { mpz_init(new (c.rep_) __mpz_struct); }
};
namespace {
mpz_ptr Z(Credit& c) { return CreditAccess::Z(c); }
mpz_srcptr Z(const Credit& c) { return CreditAccess::Z(c); }
} // namespace

Credit::Credit() noexcept { CreditAccess::Init(*this); }
Credit::Credit(long long value) {
    const mpz_ptr z = new (rep_) __mpz_struct;
    if (value >= LONG_MIN && value <= LONG_MAX) {
        mpz_init_set_si(z, long(value));
        return;
    }
    // Where long is 32 bits: the magnitude as one 64-bit word.
    const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    mpz_init(z);
    mpz_import(z, 1, 1, sizeof magnitude, 0, 0, &magnitude);
    if (value < 0) mpz_neg(z, z);
}
Credit::Credit(const Credit& other) { mpz_init_set(new (rep_) __mpz_struct, Z(other)); }
Credit::Credit(Credit&& other) noexcept {
    // Takes the limbs; the source is left a valid 0 that holds no memory.
    CreditAccess::Init(*this);
    mpz_swap(Z(*this), Z(other));
}
Credit& Credit::operator=(const Credit& other) {
    if (this != &other) mpz_set(Z(*this), Z(other));
    return *this;
}
Credit& Credit::operator=(Credit&& other) noexcept {
    mpz_swap(Z(*this), Z(other));
    return *this;
}
Credit::~Credit() { mpz_clear(Z(*this)); }

Credit Credit::Pow10(unsigned exponent) {
    Credit p;
    mpz_ui_pow_ui(Z(p), 10, exponent);
    return p;
}

Credit& Credit::operator+=(const Credit& b) { mpz_add(Z(*this), Z(*this), Z(b)); return *this; }
Credit& Credit::operator-=(const Credit& b) { mpz_sub(Z(*this), Z(*this), Z(b)); return *this; }
Credit& Credit::operator*=(const Credit& b) { mpz_mul(Z(*this), Z(*this), Z(b)); return *this; }
Credit& Credit::operator/=(const Credit& b) { mpz_tdiv_q(Z(*this), Z(*this), Z(b)); return *this; }
Credit& Credit::operator%=(const Credit& b) { mpz_tdiv_r(Z(*this), Z(*this), Z(b)); return *this; }
Credit Credit::operator-() const {
    Credit n(*this);
    mpz_neg(Z(n), Z(n));
    return n;
}

int Credit::Compare(const Credit& b) const { return mpz_cmp(Z(*this), Z(b)); }
int Credit::Compare(long long b) const {
    if (b >= LONG_MIN && b <= LONG_MAX) return mpz_cmp_si(Z(*this), long(b));
    return Compare(Credit(b));
}
int Credit::Sign() const { return mpz_sgn(Z(*this)); }
bool Credit::fits_slong_p() const { return mpz_fits_slong_p(Z(*this)) != 0; }
long Credit::get_si() const { return mpz_get_si(Z(*this)); }

// Read from the limbs, which are 64 bits on every platform built (a long is not: 32 bits in
// the browser build).
std::optional<std::uint64_t> Credit::ToUint64() const {
    static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0, "one limb holds 64 bits");
    const mpz_srcptr n = Z(*this);
    if (mpz_sgn(n) < 0 || mpz_size(n) > 1) return std::nullopt;
    return std::uint64_t(mpz_getlimbn(n, 0));
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> Credit::ToUint128() const {
    static_assert(GMP_NUMB_BITS == 64 && GMP_NAIL_BITS == 0, "two limbs make 128 bits");
    const mpz_srcptr n = Z(*this);
    if (mpz_sgn(n) < 0 || mpz_size(n) > 2) return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>{mpz_getlimbn(n, 1), mpz_getlimbn(n, 0)};
}

size_t Credit::DecimalDigitsAtMost() const { return mpz_sizeinbase(Z(*this), 10); }

void Credit::WriteDecimal(std::string& out) const {
    // sizeinbase may overstate by one digit; room for the sign and the terminator as well.
    out.resize(mpz_sizeinbase(Z(*this), 10) + 2);
    mpz_get_str(out.data(), 10, Z(*this));
    out.resize(std::char_traits<char>::length(out.c_str()));
}

void Credit::AddThenDivide(const Credit& add, const Credit& divisor) {
    mpz_add(Z(*this), Z(*this), Z(add));
    mpz_tdiv_q(Z(*this), Z(*this), Z(divisor));
}

std::string Credit::ToDecimalText() const {
    std::string text;
    WriteDecimal(text);
    return text;
}

std::ostream& operator<<(std::ostream& out, const Credit& c) { return out << c.ToDecimalText(); }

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
    mpz_set_str(Z(value), terminated.c_str(), 10);
    // Only the form ToDecimal writes (no leading zero, no "-0") may stand for the value.
    const bool canonical = digits.front() != '0' || digits.size() == 1;
    if (digits.size() >= kRememberFrom && canonical) Remember(value, text);
    return value;
}

std::string ToDecimal(const Credit& amount) {
    const bool isLong = amount.DecimalDigitsAtMost() >= kRememberFrom;
    if (isLong && Last().valid && Last().value == amount) return Last().text;
    std::string text;
    amount.WriteDecimal(text);
    if (isLong) Remember(amount, text);
    return text;
}

} // namespace engine
