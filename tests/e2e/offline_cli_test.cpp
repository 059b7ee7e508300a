// Offline earnings from the outside: a crafted save restored with --import-save, then a headless
// start narrated. The welcome-back screen says how long the player was away and what it pays.
#include "support/daycare_process.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

// One row of the table: the save to craft from `ago` and `quest`, and the texts its start must
// print. `away` also picks the branch of the test, so a row with null there needs no `total` or
// `log`.
struct Absence {
    // Ends up in the test's own name as well, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    std::chrono::minutes ago;  // negative: a pause time in the future
    int quest;
    const char* away;          // the offline line; null: no screen at all
    const char* total;
    const char* log;
};

// GoogleTest finds this by argument-dependent lookup and prints the name rather than the raw bytes
// of the struct.
void PrintTo(const Absence& a, std::ostream* os) { *os << a.name; }

class OfflineCli : public testing::TestWithParam<Absence> {};

TEST_P(OfflineCli, TheNarratedStartShowsTheOffer) {
    const Absence& c = GetParam();
    support::TempDir dir;
    const std::string id = engine::Application::Identifier() + ".";
    // Each save line is key, type and value split by tabs. A negative `ago` subtracts to a time
    // later than now.
    const std::string save = "isFirstTime\tint\t0\n" + id + "PauseTime\ttext\t" +
                             engine::Clock::LocalDateTimeText(engine::Clock::Now() - c.ago) + "\n" + id +
                             "appVersion\ttext\t" + engine::Application::Version() + "\n" + id + "upgrade3\tint\t" +
                             std::to_string(c.quest) + "\n";
    support::WriteFile(dir.File("save.txt"), save);
    const std::string data = dir.File("data");
    // The import is a run of its own; the second run meets the save only through the shared data
    // directory.
    ASSERT_EQ(support::RunDaycare({"--import-save", dir.File("save.txt"), "--data-dir", data}, dir).exitCode, 0);

    const support::ProcessResult r = support::RunDaycare({"--headless", "--narrate", "--data-dir", data, "--seconds", "4"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string panel = "PopupCanvas/WelcomeBackScreen/Base/Panel/";
    // Must come before the checks below, which would append a null `away` to a string.
    if (!c.away) {
        EXPECT_EQ(r.out.find("WelcomeBackScreen"), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("offline: away"), std::string::npos) << r.err;
        return;
    }
    // The newline closes the match, so a longer text that merely begins with the expected one
    // fails.
    EXPECT_NE(r.out.find(panel + "Away/Offline | " + c.away + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(panel + "Away/Bonus | x1 idle bonus\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(panel + "Total | " + c.total + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.log), std::string::npos) << r.err;
}

// 125 minutes at quest 2 are paid in full, while at quest 1 1800 minutes are cut to 120. Both
// totals fit 2.5 a minute: 120 give 300, and 125 give 312.5, shown as 312.
INSTANTIATE_TEST_SUITE_P(
    Table, OfflineCli,
    testing::Values(Absence{"TwoHoursFiveAtQuest2", 125min, 2, "2 h 05 min away", "312", "offline: away 125 min, paying 125 min"},
                    Absence{"ThirtyHoursAtQuest1", 30h, 1, "2 h+ away", "300", "offline: away 1800 min, paying 120 min"},
                    Absence{"PauseInTheFuture", -90min, 1, nullptr, "", ""}),
    [](const testing::TestParamInfo<Absence>& i) { return std::string(i.param.name); });

} // namespace
