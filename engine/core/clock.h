// engine/core/clock.h — the one source of wall-clock time, for dates the save store keeps
// (the pause time, names of files moved aside). Relies on the C library's local time zone (TZ).
// Game code never reads the system clock itself; tests set the time here. Main thread only.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The system clock, unless a test froze the time with SetNow or Advance.
    static TimePoint Now();
    static void SetNow(TimePoint t);
    // Moves the frozen time forward (or back, for a negative count). When the system clock is in
    // use, the time freezes at the system's current time first.
    static void Advance(std::chrono::seconds delta);
    static void UseSystemClock();

    // ISO 8601 local date and time with its UTC offset, to the second (sub-seconds are dropped):
    // "2026-12-22T21:30:05+01:00". Reads the time zone afresh on every call, so a zone change while
    // the game runs shows in the next text. The rare zones whose offset is not whole minutes (old
    // local mean times) get "+HH:MM:SS" so the text still names the exact instant.
    static std::string LocalDateTimeText(TimePoint t);

    // The inverse: "YYYY-MM-DDTHH:MM:SS" followed by "Z", "+HH:MM", "-HH:MM" or "±HH:MM:SS".
    // The instant comes from the offset in the text alone, so it is exact whatever the zone or
    // daylight-saving rules of the machine reading it. Anything else (other separators, missing
    // or extra characters, an impossible date or time, an instant the time point cannot hold)
    // gives nullopt.
    static std::optional<TimePoint> ParseDateTime(std::string_view text);
};

} // namespace engine
