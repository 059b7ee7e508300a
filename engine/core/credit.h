// engine/core/credit.h — the engine's credit amount: an exact, unbounded signed integer.
// Owns the one text form credits are read from and written to (plain signed decimal).
// GMP does the arithmetic inside engine/core/credit.cpp; this header does not include it, so
// the game sees a plain value type.
//
//   Credit pay = 45;
//   pay *= Credit::Pow10(30);
//   if (pay > balance) ...
#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Credit {
public:
    Credit() noexcept;  // 0; holds no memory until it grows
    // Implicit, like the integers it stands beside in arithmetic; any integer up to 2^63.
    Credit(long long value);
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, long long> && !std::is_same_v<I, bool>)
    Credit(I value) : Credit(static_cast<long long>(value)) {}
    Credit(const Credit& other);
    Credit(Credit&& other) noexcept;  // leaves other 0, holding no memory
    Credit& operator=(const Credit& other);  // reuses this amount's memory where it is enough
    Credit& operator=(Credit&& other) noexcept;  // swaps: other is left a valid amount
    ~Credit();

    // 10^exponent.
    static Credit Pow10(unsigned exponent);

    Credit& operator+=(const Credit& b);
    Credit& operator-=(const Credit& b);
    Credit& operator*=(const Credit& b);
    Credit& operator/=(const Credit& b);  // truncates toward zero; b must not be 0
    Credit& operator%=(const Credit& b);  // the remainder of /=, with the sign of this amount
    Credit operator-() const;

    friend Credit operator+(Credit a, const Credit& b) { return a += b; }
    friend Credit operator-(Credit a, const Credit& b) { return a -= b; }
    friend Credit operator*(Credit a, const Credit& b) { return a *= b; }
    friend Credit operator/(Credit a, const Credit& b) { return a /= b; }
    friend Credit operator%(Credit a, const Credit& b) { return a %= b; }

    friend bool operator==(const Credit& a, const Credit& b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Credit& a, const Credit& b) { return a.Compare(b) <=> 0; }
    // Against a machine integer without making a credit of it.
    friend bool operator==(const Credit& a, long long b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Credit& a, long long b) { return a.Compare(b) <=> 0; }

    int Sign() const;  // -1, 0 or 1
    bool fits_slong_p() const;
    long get_si() const;  // the low bits when it does not fit
    // The value when it is at least 0 and below 2^64.
    std::optional<std::uint64_t> ToUint64() const;
    // The high and low 64 bits when the value is at least 0 and below 2^128.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> ToUint128() const;
    // Decimal digits of the magnitude; may be one more than there are, never fewer.
    size_t DecimalDigitsAtMost() const;
    // Plain signed decimal text, as ToDecimal writes but without its memory of long texts; out
    // keeps its buffer between calls.
    void WriteDecimal(std::string& out) const;
    std::string get_str() const { return ToDecimalText(); }

    // this = (this + add) / divisor, truncating, in this amount's own memory: a rounded
    // division without temporaries.
    void AddThenDivide(const Credit& add, const Credit& divisor);

    friend std::ostream& operator<<(std::ostream& out, const Credit& c);

private:
    int Compare(const Credit& b) const;
    int Compare(long long b) const;
    std::string ToDecimalText() const;
    friend struct CreditAccess;
    // GMP's integer (two ints and a pointer to its limbs), laid out by credit.cpp.
    alignas(void*) unsigned char rep_[2 * sizeof(int) + sizeof(void*)];
};

// Reads plain signed decimal text: an optional leading '-' then one or more ASCII digits,
// nothing else (no blanks, no '+', no grouping). Leading zeros are allowed. Anything else,
// the empty text included, gives nullopt.
std::optional<Credit> ParseCredit(std::string_view text);

// The plain decimal text of an amount, with a leading '-' for negatives; ParseCredit reads it back.
// The text of the long amount last read or written is kept, so writing back or showing a huge
// balance that was just read costs no second conversion.
std::string ToDecimal(const Credit& amount);

} // namespace engine
