// The host clock: it follows the system clock unless a test sets it, writes local time with the
// offset in force at that instant, round-trips its text across daylight-saving changes and zones,
// and parses only a full timestamp with an offset or Z.
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace engine;
using namespace std::chrono;

namespace {

// Runs each test in a chosen time zone (POSIX rules, so no zone database is needed) and puts
// the machine's zone and the system clock back afterwards.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // Kept apart from the value because an unset TZ and an empty one are different states, and
        // TearDown has to restore the right one.
        hadTz = tz != nullptr;
        // Copied at once, since the pointer from getenv may stop being valid after the setenv in
        // UseZone.
        if (tz) oldTz = tz;
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes up a changed TZ here; setting the variable alone may leave the old
        // zone rules in force.
        tzset();
        // Drops a time left by SetNow, also when the test stopped early at a failed assertion, so
        // the next test doesn't start with a frozen clock.
        Clock::UseSystemClock();
    }
    // Changes the zone of the whole process, not just of this test. It stays until the next call
    // or TearDown.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    // Builds the instant from calendar arithmetic alone, so the expected values don't depend on
    // the TZ in force or on the code being tested.
    static Clock::TimePoint Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
        return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
    }
    std::string oldTz;
    bool hadTz = false;
};

// POSIX signs run opposite to the ones in the text: CET-1 is one hour ahead of UTC. Summer time
// runs from the last Sunday of March to the last Sunday of October at 03:00 local, in 2026 from 29
// March to 25 October.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace

TEST_F(ClockTest, NowFollowsTheSystemClockUnlessATestSetsIt) {
    const auto before = system_clock::now();
    const auto now = Clock::Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, system_clock::now());

    const auto t = Utc(2026, 12, 22, 20, 30, 5);
    Clock::SetNow(t);
    EXPECT_EQ(Clock::Now(), t);
    // Advance moves the time that was set and not the system clock: 2 h + 5 min gives the 125
    // minutes expected below.
    Clock::Advance(hours(2) + minutes(5));
    EXPECT_EQ(Clock::Now(), t + minutes(125));
    Clock::UseSystemClock();
    EXPECT_LE(before, Clock::Now());
}

TEST_F(ClockTest, LocalTextCarriesTheOffsetInForceAtThatInstant) {
    struct Case {
        const char* tz;
        Clock::TimePoint t;
        const char* text;
    };
    // The later rows cover the edges. At 3:30 behind UTC, 03:00 on 1 January is 23:30 of the year
    // before. The 1969 row is an instant before the epoch whose local date lies after it. The LMT
    // zone is 9 min 21 s ahead, so its offset needs a seconds part.
    const Case cases[] = {
        {kBerlin, Utc(2026, 12, 22, 20, 30, 5), "2026-12-22T21:30:05+01:00"},
        {kBerlin, Utc(2026, 7, 1, 10, 0, 0), "2026-07-01T12:00:00+02:00"},
        // The autumn change repeats 02:00-03:00 local; the offset tells the two hours apart.
        {kBerlin, Utc(2026, 10, 25, 0, 30, 0), "2026-10-25T02:30:00+02:00"},
        {kBerlin, Utc(2026, 10, 25, 1, 30, 0), "2026-10-25T02:30:00+01:00"},
        {"UTC0", Utc(2000, 2, 29, 23, 59, 59), "2000-02-29T23:59:59+00:00"},
        {"NST3:30NDT,M3.2.0,M11.1.0", Utc(2026, 1, 1, 3, 0, 0), "2025-12-31T23:30:00-03:30"},
        {"IST-5:30", Utc(1969, 12, 31, 23, 0, 0), "1970-01-01T04:30:00+05:30"},
        {"LMT-0:09:21", Utc(2026, 1, 1, 0, 0, 0), "2026-01-01T00:09:21+00:09:21"},
    };
    for (const Case& c : cases) {
        UseZone(c.tz);
        EXPECT_EQ(Clock::LocalDateTimeText(c.t), c.text) << c.tz;
        // Read back as well, so that each row holds the writer and the parser to the same offset
        // form.
        EXPECT_EQ(Clock::ParseDateTime(c.text), c.t) << c.text;
    }
    UseZone(kBerlin);
    // Fractions of a second are cut off, not rounded: 5.999 s is still written as 05.
    EXPECT_EQ(Clock::LocalDateTimeText(Utc(2026, 12, 22, 20, 30, 5) + milliseconds(999)), "2026-12-22T21:30:05+01:00");
}

TEST_F(ClockTest, TextRoundTripsAcrossDaylightSavingChangesAndZones) {
    // Every 7 minutes 13 seconds over both changes of 2026, read back in another zone too.
    for (const char* tz : {kBerlin, "NST3:30NDT,M3.2.0,M11.1.0", "UTC0"}) {
        // Two days around Berlin's change on 29 March. The zone has to be set again in each pass
        // because the reading half switches it.
        for (auto t = Utc(2026, 3, 28, 0, 0, 0); t < Utc(2026, 3, 30, 0, 0, 0); t += seconds(433)) {
            UseZone(tz);
            const std::string text = Clock::LocalDateTimeText(t);
            // Reading in a zone other than the writing one shows that the offset in the text
            // decides the instant, not the zone of the process.
            UseZone("EST5EDT,M3.2.0,M11.1.0");
            ASSERT_EQ(Clock::ParseDateTime(text), t) << text;
        }
        // Ten days, so that both Berlin's change on 25 October and the 1 November change of the
        // M11.1.0 rule fall inside. The step is 3031 s, about 50 minutes, which is still short
        // enough to land in the repeated hour.
        for (auto t = Utc(2026, 10, 24, 0, 0, 0); t < Utc(2026, 11, 3, 0, 0, 0); t += seconds(433 * 7)) {
            UseZone(tz);
            ASSERT_EQ(Clock::ParseDateTime(Clock::LocalDateTimeText(t)), t) << Clock::LocalDateTimeText(t);
        }
    }
}

TEST_F(ClockTest, ParseAcceptsAnyOffsetAndZ) {
    const auto t = Utc(2026, 12, 22, 20, 30, 5);
    // Every text names the same instant: 10:15:05 on the 23rd less 13:45 is 20:30:05 on the 22nd,
    // and 00:00:05 plus 20:30 is the same again.
    for (const char* text : {"2026-12-22T20:30:05Z", "2026-12-22T20:30:05+00:00", "2026-12-22T20:30:05-00:00",
                             "2026-12-23T10:15:05+13:45", "2026-12-22T00:00:05-20:30"}) {
        EXPECT_EQ(Clock::ParseDateTime(text), t) << text;
    }
    EXPECT_EQ(Clock::ParseDateTime("1970-01-01T00:00:00Z"), Clock::TimePoint());
    // An instant before the epoch is a valid negative value and must not be mistaken for a failed
    // parse.
    EXPECT_EQ(Clock::ParseDateTime("1969-12-31T23:59:59Z"), Clock::TimePoint() - seconds(1));
}

TEST_F(ClockTest, ParseRejectsAnythingElse) {
    // Besides broken forms, the list has dates that don't exist (29 February 2026, 31 April), a
    // leap second, and an hour of 24. The years 9999 and 0001 are well formed and still refused,
    // so a correct form alone is not enough.
    for (const char* text : {
             "", "garbage", "2026-12-22", "2026-12-22T21:30:05", "2026-12-22T21:30+01:00",
             "2026-12-22T21:30:05+01:00 ", " 2026-12-22T21:30:05+01:00", "2026-12-22T21:30:05+01:00Z",
             "2026-12-22T21:30:05Zjunk", "2026-12-22 21:30:05+01:00", "2026-12-22t21:30:05+01:00",
             "2026-12-22T21:30:05z", "2026-12-22T21:30:05.5+01:00", "2026-12-22T21:30:05+0100",
             "2026-12-22T21:30:05+1:00", "2026-12-22T21:30:05+01", "2026-12-22T21:30:05+01:00:",
             "2026-12-22T21:30:05+24:00", "2026-12-22T21:30:05+01:60", "2026-13-01T00:00:00Z",
             "2026-00-10T00:00:00Z", "2026-02-29T00:00:00Z", "2026-04-31T00:00:00Z", "2026-12-00T00:00:00Z",
             "2026-12-22T24:00:00Z", "2026-12-22T23:60:00Z", "2026-12-22T23:59:60Z", "+2026-12-22T21:30:05Z",
             "26-12-22T21:30:05Z", "2026-1-22T21:30:05Z", "2026-12-22T21:3a:05Z", "9999-12-31T23:59:59Z",
             "0001-01-01T00:00:00Z", "12/22/2026 9:30:05 PM"}) {
        EXPECT_EQ(Clock::ParseDateTime(text), std::nullopt) << text;
    }
    // The view is 21 long: 20 characters of a valid timestamp and a NUL. Passed as a plain C
    // string it would lose the NUL and be accepted.
    EXPECT_EQ(Clock::ParseDateTime(std::string_view("2026-12-22T21:30:05Z\0", 21)), std::nullopt);
}
