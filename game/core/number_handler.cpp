// game/core/number_handler.cpp — short credit texts with exact integer rounding.
// The hot path (GetString of an amount) allocates nothing beyond the returned text: amounts
// up to 128 bits are done in machine integers, larger ones in a thread-local credit against
// powers of ten built once.
#include "game/core/number_handler.h"

#include "engine/core/log.h"
#include "game/core/number_thresholds.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <locale>
#include <optional>

namespace game {

std::array<Credit, 3> NumberHandler::m_Quintillion;
std::array<Credit, 3> NumberHandler::m_Sextillion;
std::array<Credit, 3> NumberHandler::m_Septillion;
std::array<Credit, 3> NumberHandler::m_Octillion;
std::array<Credit, 3> NumberHandler::m_Nonillion;
bool NumberHandler::s_tablesFilled = false;
char NumberHandler::s_decimalMark = '.';

namespace {

// Suffix of each power of 1000, index = exponent / 3. "Dc" (10^33) is the open-ended last one.
constexpr std::array<std::string_view, 12> kSuffix = {
    "", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc"};
constexpr int kDcPower = 11;
constexpr int kDcDecimals = 2;
constexpr int kFirstTablePower = 6;  // "Qi": the first suffix whose bounds are scene data

constexpr std::array<std::uint64_t, 20> kPow10u = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& e : p) { e = v; v *= 10; }
    return p;
}();

__extension__ using U128 = unsigned __int128;

constexpr std::array<U128, 39> kPow10Wide = [] {
    std::array<U128, 39> p{};
    U128 v = 1;
    for (auto& e : p) { e = v; v *= 10; }
    return p;
}();

// 10^0 .. 10^36 as credits, built once: the divisors, half-divisors and default bounds.
const Credit& Pow10(int e) {
    static const std::array<Credit, 37> table = [] {
        std::array<Credit, 37> p;
        p[0] = 1;
        for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
        return p;
    }();
    return table[static_cast<size_t>(e)];
}

const Credit& HalfPow10(int e) {  // 10^e / 2 for e >= 1
    static const std::array<Credit, 37> table = [] {
        std::array<Credit, 37> h;
        for (size_t i = 1; i < h.size(); ++i) h[i] = Pow10(static_cast<int>(i)) / 2;
        return h;
    }();
    return table[static_cast<size_t>(e)];
}

struct Row {
    int power;     // the divisor is 1000^power
    int decimals;  // at most this many decimals are written
};

// Digits of a 64-bit value into buf (no terminator); returns the count.
int WriteDigits(std::uint64_t v, char* buf) {
    const auto res = std::to_chars(buf, buf + 20, v);
    return static_cast<int>(res.ptr - buf);
}

// Writes the rounded quotient, given as the digits of quotient * 10^decimals, with the mark
// `decimals` digits from the right, zero decimals dropped, then the suffix. As with a "#"
// placeholder, a zero integer part writes no digit (".6Dc"); that only happens when the scene
// data lets a suffix start below its own divisor.
std::string Compose(const char* digits, int count, int decimals, std::string_view suffix, char mark) {
    const bool zero = count == 1 && digits[0] == '0';
    const int integerDigits = zero ? 0 : std::max(count - decimals, 0);
    // Fraction digits, left-padded with zeros when the quotient is below 1.
    char fraction[3] = {'0', '0', '0'};
    decimals = std::clamp(decimals, 0, 3);
    for (int i = 0; i < decimals && !zero; ++i) {
        const int src = count - decimals + i;
        if (src >= 0) fraction[i] = digits[src];
    }
    int kept = decimals;
    while (kept > 0 && fraction[kept - 1] == '0') --kept;
    std::string out;
    out.reserve(static_cast<size_t>(integerDigits + (kept > 0 ? kept + 1 : 0)) + suffix.size());
    out.append(digits, static_cast<size_t>(integerDigits));
    if (kept > 0) {
        out.push_back(mark);
        out.append(fraction, static_cast<size_t>(kept));
    }
    out.append(suffix);
    return out;
}

std::string FullText(const Credit& num) {
    if (num.fits_slong_p()) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, num.get_si());
        return std::string(buf, res.ptr);
    }
    return engine::ToDecimal(num);
}

// The bounds from 10^18 up in row order, ascending: Qi[0..2], Sx[0..2], ... No[0..2].
using Bounds = std::array<const Credit*, 15>;

// The row of an amount of at least 10^18: the first bound above it, by binary search.
Row TableRow(const Credit& num, const Bounds& bounds) {
    size_t lo = 0;
    size_t hi = bounds.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (num < *bounds[mid])
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == bounds.size()) return Row{kDcPower, kDcDecimals};
    return Row{kFirstTablePower + static_cast<int>(lo / 3), 3 - static_cast<int>(lo % 3)};
}

// Amounts longer than this are rounded on their decimal text (engine::ToDecimal keeps the text
// of the balance just read or saved) rather than divided and converted again: for millions of
// digits the conversion is what costs.
constexpr size_t kDigitsPath = 1000;

// The quotient num / 10^shift rounded half away from zero, from the digits of a positive num
// longer than shift, then written as Compose does.
std::string RoundOnDigits(std::string_view text, int shift, int decimals, std::string_view suffix) {
    // One spare digit in front takes a carry out of the top ("999.995" rounds to "1000").
    std::string digits;
    digits.reserve(text.size() + 1);
    digits.push_back('0');
    digits.append(text);
    const size_t keep = digits.size() - static_cast<size_t>(shift);
    if (digits[keep] >= '5') {
        size_t i = keep;
        while (digits[i - 1] == '9') digits[--i] = '0';
        ++digits[i - 1];
    }
    const size_t start = digits[0] == '0' ? 1 : 0;
    return Compose(digits.data() + start, static_cast<int>(keep - start), decimals, suffix, NumberHandler::DecimalMark());
}

} // namespace

std::string NumberHandler::GetString(const Credit& num) {
    if (num < 1000) return FullText(num);

    Row row{};
    const std::optional<std::uint64_t> machine = num.ToUint64();
    const bool small = machine.has_value();
    const std::uint64_t v = machine.value_or(0);
    if (small && v < kPow10u[18]) {
        // Fixed bounds: the decade alone picks the row. A value of d digits is in 1000^((d-1)/3)
        // and has 3, 2 or 1 decimals in the first, second or third decade of it.
        int digits = 4;
        while (digits < 18 && v >= kPow10u[static_cast<size_t>(digits)]) ++digits;
        row = Row{(digits - 1) / 3, 3 - (digits - 1) % 3};
    } else {
        // The tables never move, so their entries' addresses can be kept; the defaults are the
        // pattern the shipped data follows, used until the tables are filled.
        static const Bounds scene = [] {
            Bounds b{};
            const std::array<const std::array<Credit, 3>*, 5> tables = {
                &m_Quintillion, &m_Sextillion, &m_Septillion, &m_Octillion, &m_Nonillion};
            for (size_t i = 0; i < b.size(); ++i) b[i] = &(*tables[i / 3])[i % 3];
            return b;
        }();
        static const Bounds pattern = [] {
            Bounds b{};
            for (size_t i = 0; i < b.size(); ++i) b[i] = &Pow10(19 + static_cast<int>(i));
            return b;
        }();
        row = TableRow(num, s_tablesFilled ? scene : pattern);
    }

    // quotient * 10^decimals == num / 10^shift, rounded half away from zero (num is positive).
    const int shift = 3 * row.power - row.decimals;
    const std::string_view suffix = kSuffix[static_cast<size_t>(row.power)];
    if (small && shift < 20) {
        std::uint64_t q = v;
        if (shift > 0) {
            const std::uint64_t d = kPow10u[static_cast<size_t>(shift)];
            q = v / d + (v % d >= d / 2 ? 1 : 0);
        }
        char buf[20];
        return Compose(buf, WriteDigits(q, buf), row.decimals, suffix, s_decimalMark);
    }

    if (const auto halves = num.ToUint128(); halves && shift < 39) {
        // Up to 2^128 (about 3.4 * 10^38, every named suffix): one machine integer. The
        // quotient of such a value by at least 10^15 fits 64 bits.
        const U128 wide = static_cast<U128>(halves->first) << 64 | halves->second;
        const U128 d = kPow10Wide[static_cast<size_t>(shift)];
        U128 q = wide / d;
        if (wide - q * d >= d / 2) ++q;
        if (q <= UINT64_MAX) {
            char buf[20];
            return Compose(buf, WriteDigits(static_cast<std::uint64_t>(q), buf), row.decimals,
                           suffix, s_decimalMark);
        }
    }

    if (num.DecimalDigitsAtMost() > kDigitsPath) return RoundOnDigits(engine::ToDecimal(num), shift, row.decimals, suffix);

    // The scratch keeps its memory between calls.
    thread_local Credit q;
    q = num;
    q.AddThenDivide(HalfPow10(shift), Pow10(shift));
    if (const std::optional<std::uint64_t> quotient = q.ToUint64()) {
        char buf[20];
        return Compose(buf, WriteDigits(*quotient, buf), row.decimals, suffix, s_decimalMark);
    }
    // Only "Dc" amounts beyond about 10^50 get here; the buffer grows once and is kept.
    thread_local std::string digits;
    q.WriteDecimal(digits);
    return Compose(digits.data(), static_cast<int>(digits.size()), row.decimals, suffix, s_decimalMark);
}

std::string NumberHandler::FormatNumber(int num) {
    const char mark = s_decimalMark;
    const char group = mark == ',' ? '.' : ',';
    // Each factor of 1000 beyond 99999 adds a "K"; 32 bits allow at most two.
    int ks = 0;
    while (num >= 100000) {
        num /= 1000;
        ++ks;
    }
    std::string out;
    if (num < 10000) {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, num);
        const char* p = buf;
        if (*p == '-') out.push_back(*p++);
        const auto count = static_cast<int>(res.ptr - p);
        for (int i = 0; i < count; ++i) {
            if (i > 0 && (count - i) % 3 == 0) out.push_back(group);
            out.push_back(p[i]);
        }
    } else {
        // 10000..99999 as thousands with one optional decimal, rounded half up (it is positive).
        const int tenths = (num + 50) / 100;
        out = std::to_string(tenths / 10);
        if (tenths % 10 != 0) {
            out.push_back(mark);
            out.push_back(static_cast<char>('0' + tenths % 10));
        }
        out.push_back('K');
    }
    out.append(static_cast<size_t>(ks), 'K');
    return out;
}

std::string NumberHandler::GetString(std::string_view bigNum, int length) {
    // UTF-16 length of UTF-8 text: one unit per code point, two for those beyond U+FFFF
    // (four-byte sequences). Continuation bytes add nothing.
    long units = 0;
    for (const char c : bigNum) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    return units <= length ? std::string(bigNum) : std::string();
}

Credit NumberHandler::NewNumber(int doubleNum, int base10, bool isMul) {
    Credit result;
    if (isMul) {
        // 32-bit product that wraps on overflow, then widened.
        const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(doubleNum) *
                                                       static_cast<std::uint32_t>(base10));
        result = static_cast<long>(wrapped);
    } else if (base10 > kMaxNewNumberExponent) {
        engine::Log::Warning("economy: NewNumber: exponent " + std::to_string(base10) +
                             " is above " + std::to_string(kMaxNewNumberExponent) + "; result is 0");
    } else {
        const auto magnitude = static_cast<unsigned>(base10 < 0 ? -static_cast<long>(base10) : base10);
        const Credit power = Credit::Pow10(magnitude);
        result = static_cast<long>(doubleNum);
        if (base10 >= 0)
            result *= power;
        else
            result /= power;  // toward zero
    }
    engine::Log::Info(engine::ToDecimal(result));
    return result;
}

void NumberHandler::SetDecimalMark(char mark) {
    if (mark != '.' && mark != ',') {
        engine::Log::Warning(std::string("economy: decimal mark '") + mark +
                             "' is not supported; keeping '" + s_decimalMark + "'");
        return;
    }
    s_decimalMark = mark;
}

char NumberHandler::DecimalMark() { return s_decimalMark; }

char NumberHandler::DecimalMarkFromLocale() {
    try {
        // std::locale("") reads LC_ALL, LC_NUMERIC and LANG, and throws for unknown names.
        const char mark = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        return mark == ',' ? ',' : '.';
    } catch (...) {
        return '.';
    }
}

void NumberHandler::OnCreate() { FillTables(); }

void NumberHandler::FillTables() {
    const ThresholdLists lists{rngQuintillion, rngSextillion, rngSeptillion,
                               rngOctillion,   rngNonillion,  rngDecillion};
    if (const auto error = CheckThresholdLists(lists, "NumberHandler")) {
        engine::Log::Error("economy: " + *error + "; keeping the previous thresholds");
        return;
    }
    const std::array<std::pair<const std::vector<std::string>*, std::array<Credit, 3>*>, 5> pairs = {{
        {&rngQuintillion, &m_Quintillion},
        {&rngSextillion, &m_Sextillion},
        {&rngSeptillion, &m_Septillion},
        {&rngOctillion, &m_Octillion},
        {&rngNonillion, &m_Nonillion},
    }};
    for (size_t k = 0; k < 3; ++k) {
        for (const auto& [texts, table] : pairs) (*table)[k] = *engine::ParseCredit((*texts)[k]);
    }
    s_tablesFilled = true;
}

void NumberHandler::ResetTables() {
    for (auto* table : {&m_Quintillion, &m_Sextillion, &m_Septillion, &m_Octillion, &m_Nonillion}) table->fill(Credit(0));
    s_tablesFilled = false;
}

} // namespace game
