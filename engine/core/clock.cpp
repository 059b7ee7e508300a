/*
 * Supplies the current time and converts time points to and from text. One optional holds the
 * frozen time: while it is set Now returns it, and while it is empty Now asks the system clock.
 * Writing goes through the C library's local time zone, while parsing reads fixed-width fields
 * from left to right with a shared position and uses only the offset in the text. Each parsing
 * step fails by returning false or nullopt, which ends the whole parse.
 */
#include "engine/core/clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

using std::chrono::seconds;

std::optional<Clock::TimePoint> g_frozen;

// Reads exactly `count` decimal digits at `pos`, advancing it; false when any is not a digit.
bool ReadDigits(std::string_view text, size_t& pos, int count, int& out) {
    if (pos + size_t(count) > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + size_t(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // Position and result change only once every digit has passed, so a failed read leaves both as
    // they were.
    pos += size_t(count);
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Parses "Z", "±HH:MM" or "±HH:MM:SS" up to the end of the text, as seconds east of UTC.
std::optional<long long> ParseOffset(std::string_view text, size_t pos) {
    if (pos >= text.size()) return std::nullopt;
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return std::nullopt;
        return 0;
    }
    if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
    const long long sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int hh = 0, mm = 0, ss = 0;
    if (!ReadDigits(text, pos, 2, hh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mm))
        return std::nullopt;
    // Seconds are optional: text ending after the minutes leaves ss at 0, but anything further
    // must be a colon and two digits.
    if (pos < text.size() && (!Expect(text, pos, ':') || !ReadDigits(text, pos, 2, ss)))
        return std::nullopt;
    if (pos != text.size() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    // "-03:30" gives -(3 * 3600 + 30 * 60) = -12600.
    return sign * (hh * 3600LL + mm * 60LL + ss);
}

} // namespace

Clock::TimePoint Clock::Now() { return g_frozen ? *g_frozen : std::chrono::system_clock::now(); }

void Clock::SetNow(TimePoint t) { g_frozen = t; }

// Now returns the frozen time if there is one, so calls add up: two advances of 30 seconds move it
// by 60.
void Clock::Advance(seconds delta) { g_frozen = Now() + delta; }

void Clock::UseSystemClock() { g_frozen.reset(); }

std::string Clock::LocalDateTimeText(TimePoint t) {
    // Floor goes to the earlier second before 1970 too: half a second before the epoch becomes -1,
    // where truncation would give 0.
    const auto whole = std::chrono::floor<seconds>(t);
    const std::time_t tt = std::time_t(whole.time_since_epoch().count());
    std::tm local{};
    // localtime_r need not look at TZ again; tzset makes a zone change during the session count.
    tzset();
    long offset = 0;
    if (localtime_r(&tt, &local)) {
        offset = local.tm_gmtoff;
    } else {
        // If the local conversion fails, UTC fields with the offset still 0 name the same instant.
        gmtime_r(&tt, &local);
    }
    char text[40];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                          local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const char sign = offset < 0 ? '-' : '+';
    // The sign is taken off first so that division and remainder work on a magnitude: -12600
    // prints as "-03:30".
    const long a = offset < 0 ? -offset : offset;
    n += std::snprintf(text + n, sizeof text - size_t(n), "%c%02ld:%02ld", sign, a / 3600, a / 60 % 60);
    if (a % 60 != 0) std::snprintf(text + n, sizeof text - size_t(n), ":%02ld", a % 60);
    return text;
}

std::optional<Clock::TimePoint> Clock::ParseDateTime(std::string_view text) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s))
        return std::nullopt;
    const std::optional<long long> offset = ParseOffset(text, pos);
    if (!offset) return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month(unsigned(mo)),
                                           std::chrono::day(unsigned(d))};
    // The calendar check covers month lengths and leap years, so 2025-02-29 fails. A seconds field
    // of 60 is refused as well.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

    // The offset counts east of UTC, so it is subtracted: 1970-01-01T01:00:00+01:00 gives 0 + 3600
    // - 3600 = 0.
    const long long since_epoch = std::chrono::sys_days(date).time_since_epoch().count() * 86400LL +
                                  h * 3600LL + mi * 60LL + s - *offset;
    // The time point counts finer than seconds, so its range is centuries, not millennia.
    const long long lo = std::chrono::ceil<seconds>(TimePoint::min().time_since_epoch()).count();
    // The lower bound rounds up and the upper one down, so a value on either limit still converts
    // without overflow.
    const long long hi = std::chrono::floor<seconds>(TimePoint::max().time_since_epoch()).count();
    if (since_epoch < lo || since_epoch > hi) return std::nullopt;
    return TimePoint(seconds(since_epoch));
}

} // namespace engine
