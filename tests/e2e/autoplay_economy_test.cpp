// The built-in player with the economy: --buy spends each day's pay on the upgrades it affords
// (idle first), their prices rising 3000 a level and the store's levels matching the last
// "bought" lines; and the welcome-back screen answered as --take says.
#include "e2e/daycare_e2e.h"

#include "engine/core/application.h"
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

namespace {

using e2e::Daycare;
using e2e::Lines;
using support::ProcessResult;
using support::RunDaycare;

class AutoplayEconomy : public Daycare {};

TEST_F(AutoplayEconomy, BuysWhatEachDaysPayAffordsAtRisingPricesAndTheStoreAgrees) {
    const ProcessResult r =
        RunDaycare({"--headless", "--data-dir", Data(), "--seed", "11", "--autoplay", "--days", "12", "--buy"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    static const std::regex bought(R"(^bought (idle|quest) level (\d+) for (\d+), credits (\d+)$)");
    // Only the balance is captured, so m[1] is the credits figure here, while in a "bought" line
    // m[1] is the track.
    static const std::regex day(R"(^day \d+: .*, credits (\d+), verdicts .*$)");
    // Index 0 is the idle track and 1 the quest track. Both start at level 1, so the first
    // purchase on either must cost 3000 and the next 6000.
    int level[2] = {1, 1};
    long long credits = 5000;
    int purchases = 0;
    for (const std::string& line : Lines(r.out)) {
        std::smatch m;
        if (std::regex_match(line, m, day)) {
            // The balance is taken from the day line as printed, so the pay itself is not checked
            // here. The purchases that follow are then subtracted from it one by one.
            credits = std::stoll(m[1]);
        } else if (std::regex_match(line, m, bought)) {
            const int t = m[1] == "idle" ? 0 : 1;
            const long long price = std::stoll(m[3]);
            EXPECT_EQ(price, 3000LL * level[t]) << line;
            EXPECT_GE(credits, price) << "only what the balance affords: " << line;
            EXPECT_EQ(std::stoi(m[2]), level[t] + 1) << line;
            level[t] += 1;
            credits -= price;
            EXPECT_EQ(std::stoll(m[4]), credits) << line;
            ++purchases;
        }
    }
    // The checks in the loop run only on lines that match, so without this a run that bought
    // nothing would pass them.
    EXPECT_GE(purchases, 2) << r.out;
    const std::string dump = DumpSave();
    const std::string id = engine::Application::Identifier();
    // The idle level is saved under upgrade1 and the quest level under upgrade3. The closing
    // newline keeps a level of 1 from matching a saved 12.
    EXPECT_NE(dump.find(id + ".upgrade1\tint\t" + std::to_string(level[0]) + "\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(id + ".upgrade3\tint\t" + std::to_string(level[1]) + "\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(id + ".PlayerCredit\ttext\t" + std::to_string(credits) + "\n"), std::string::npos) << dump;
}

struct Welcome {
    const char* take;
    const char* line;
};

class AutoplayWelcome : public Daycare, public testing::WithParamInterface<Welcome> {};

TEST_P(AutoplayWelcome, AnswersTheScreenAsTakeSays) {
    const std::string id = engine::Application::Identifier() + ".";
    // No credit is saved, so the expected balances build on the starting 5000. The pause time is
    // reckoned from the present clock, which keeps the absence at 125 minutes whenever the test
    // runs.
    const std::string save = "isFirstTime\tint\t0\n" + id + "PauseTime\ttext\t" +
                             engine::Clock::LocalDateTimeText(engine::Clock::Now() - std::chrono::minutes(125)) + "\n" +
                             id + "appVersion\ttext\t" + engine::Application::Version() + "\n" + id + "upgrade3\tint\t2\n";
    support::WriteFile(dir.File("save.txt"), save);
    // The import has to come first and use the same data folder, since the played run reads its
    // save from there.
    ASSERT_EQ(RunDaycare({"--import-save", dir.File("save.txt"), "--data-dir", Data()}, dir).exitCode, 0);
    const ProcessResult r = RunDaycare(
        {"--headless", "--data-dir", Data(), "--seed", "5", "--autoplay", "--days", "1", "--take", GetParam().take}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), GetParam().line) << r.out;
}

// The triple answer pays 3 x 312 = 936, giving 5000 + 936 = 5936. Test names depend only on the
// first character of the answer, and names must be unique, so a further case needs its own name.
INSTANTIATE_TEST_SUITE_P(Table, AutoplayWelcome,
                         testing::Values(Welcome{"1x", "welcome back: away 125 min, paid 312, credits 5312"},
                                         Welcome{"3x", "welcome back: away 125 min, paid 936, credits 5936"}),
                         [](const testing::TestParamInfo<Welcome>& i) { return std::string(i.param.take[0] == '1' ? "Once" : "ThreeTimes"); });

} // namespace
