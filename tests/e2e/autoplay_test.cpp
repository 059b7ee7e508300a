// The built-in player through the binary: whole days played by touch from a fresh store, one
// line per day and one at the end, in the form scripts read; the store agrees with the last
// line, and the same seed plays the same days.
#include "e2e/daycare_e2e.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using e2e::Daycare;
using e2e::Lines;
using support::ProcessResult;
using support::RunDaycare;

struct DayLine {
    int n, babies, activities;
    long long paid, credits;
    std::vector<std::string> verdicts;
};

std::vector<DayLine> DayLines(const std::string& out, std::string* last) {
    static const std::regex day(R"(^day (\d+): babies (\d+), activities (\d+), paid (\d+), credits (\d+), verdicts ([A-Za-z,]*)$)");
    std::vector<DayLine> days;
    for (const std::string& line : Lines(out)) {
        std::smatch m;
        if (std::regex_match(line, m, day)) {
            DayLine d{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoll(m[4]), std::stoll(m[5]), {}};
            std::string v = m[6];
            for (size_t at = 0; at <= v.size() && !v.empty();) {
                const size_t comma = v.find(',', at);
                d.verdicts.push_back(v.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            days.push_back(d);
        } else if (last) {
            *last = line;
        }
    }
    return days;
}

class Autoplay : public Daycare {
protected:
    ProcessResult PlayDays(const std::string& skill, int days, const std::string& data) {
        return RunDaycare({"--headless", "--data-dir", data, "--seed", "11", "--autoplay", "--days", std::to_string(days),
                           "--skill", skill, "--take", "1x"},
                          dir);
    }
};

TEST_F(Autoplay, PerfectDaysFromAFreshStoreAddUpAndTheStoreAgrees) {
    const ProcessResult r = PlayDays("perfect", 6, Data());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string last;
    const std::vector<DayLine> days = DayLines(r.out, &last);
    ASSERT_EQ(days.size(), 6u) << r.out;
    const int babies[] = {1, 1, 2, 3, 4, 4};
    long long credits = 5000;
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].n, int(i) + 1);
        EXPECT_EQ(days[i].babies, babies[i]);
        EXPECT_EQ(days[i].activities, babies[i]);
        ASSERT_EQ(days[i].verdicts.size(), size_t(babies[i]));
        for (const std::string& v : days[i].verdicts) EXPECT_EQ(v, "Perfect") << "day " << i + 1;
        credits += days[i].paid;
        EXPECT_EQ(days[i].credits, credits);
    }
    EXPECT_TRUE(std::regex_match(last, std::regex(R"(^played 6 days in [0-9.]+ simulated seconds \(\d+ frames\)$)"))) << last;
    const std::string dump = DumpSave();
    const std::string id = engine::Application::Identifier();
    EXPECT_NE(dump.find(id + ".PlayerCredit\ttext\t" + std::to_string(credits) + "\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(id + ".dayCount\tint\t5\n"), std::string::npos) << "six days completed";

    // A second run goes on from the saved career: its first line is day 7.
    const ProcessResult more = PlayDays("perfect", 1, Data());
    ASSERT_EQ(more.exitCode, 0) << more.err;
    const std::vector<DayLine> next = DayLines(more.out, nullptr);
    ASSERT_EQ(next.size(), 1u) << more.out;
    EXPECT_EQ(next[0].n, 7);
    EXPECT_EQ(next[0].credits, credits + next[0].paid);

    // The same seed from a fresh store plays the same days.
    const ProcessResult again = PlayDays("perfect", 6, dir.File("again"));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Lines(again.out).size(), Lines(r.out).size());
    std::string lastAgain;
    const std::vector<DayLine> daysAgain = DayLines(again.out, &lastAgain);
    for (size_t i = 0; i < days.size() && i < daysAgain.size(); ++i) EXPECT_EQ(daysAgain[i].paid, days[i].paid);
    EXPECT_EQ(lastAgain, last);
}

TEST_F(Autoplay, APoorPlayerIsPoorEverywhereAndStillPaid) {
    const ProcessResult r = PlayDays("poor", 4, Data());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<DayLine> days = DayLines(r.out, nullptr);
    ASSERT_EQ(days.size(), 4u) << r.out;
    for (const DayLine& d : days) {
        ASSERT_EQ(d.verdicts.size(), size_t(d.babies));
        for (const std::string& v : d.verdicts) EXPECT_EQ(v, "Poor");
        EXPECT_GT(d.paid, 0);
    }
}

} // namespace
