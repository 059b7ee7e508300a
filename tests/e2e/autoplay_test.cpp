// The built-in player through the binary: whole days played by touch from a fresh store, one
// line per day and one at the end, in the form scripts read; the store agrees with the last
// line, and the same seed plays the same days. A tap the game did not take is tried again, and a
// game that no longer moves on is reported (exit 3), never passed off as a day played.
#include "e2e/daycare_e2e.h"

#include "content/nursery_scene.h"
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    // A copy of the game's assets with `from` replaced by `to` in one file; the folder for
    // DAYCARE_ASSETS.
    std::string AssetsWith(const std::string& file, const std::string& from, const std::string& to) {
        const std::string assets = dir.File("assets");
        std::filesystem::copy(content::AssetsDir(), assets, std::filesystem::copy_options::recursive);
        std::string text = support::ReadFile(assets + "/" + file);
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        support::WriteFile(assets + "/" + file, text);
        return assets;
    }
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

// A quit on the level-up screen: the next start opens it again over the fade, which swallows
// the first taps.
const char* kPendingDay =
    "isFirstTime\tint\t0\n"
    "org.example.daycare.PlayerCredit\ttext\t5000\n"
    "org.example.daycare.SpoonFeeding.plays\tint\t1\n"
    "org.example.daycare.SpoonFeeding.tutorial\tint\t1\n"
    "org.example.daycare.TutorialState\tint\t2\n"
    "org.example.daycare.appVersion\ttext\t0.1.0\n"
    "org.example.daycare.dayCount\tint\t0\n"
    "org.example.daycare.pendingDayActivities\tint\t1\n"
    "org.example.daycare.pendingDayBabies\tint\t1\n"
    "org.example.daycare.pendingDayPay\ttext\t47\n";

TEST_F(Autoplay, APendingDaysPayIsTakenOnceTheFadeLetsTheTapThrough) {
    const std::string save = dir.File("pending.txt");
    support::WriteFile(save, kPendingDay);
    ASSERT_EQ(RunDaycare({"--import-save", save, "--data-dir", Data()}, dir).exitCode, 0);
    const ProcessResult r = RunDaycare({"--headless", "--data-dir", Data(), "--seed", "3", "--autoplay", "--days", "1"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<DayLine> days = DayLines(r.out, nullptr);
    ASSERT_EQ(days.size(), 1u) << r.out;
    EXPECT_EQ(days[0].n, 1);
    EXPECT_EQ(days[0].paid, 47);
    EXPECT_EQ(days[0].credits, 5047);
}

TEST_F(Autoplay, AGameThatNoLongerMovesOnEndsWithCodeThreeNamingTheScreen) {
    // Assets whose level-up button sits below the screen: no tap can take the day's pay.
    const std::string assets = AssetsWith("ui/level_up.json", "\"name\": \"Go\", \"type\": \"button\", \"anchor\": [0.5, 0.0], \"offset\": [70, 60]",
                                          "\"name\": \"Go\", \"type\": \"button\", \"anchor\": [0.5, 0.0], \"offset\": [70, -900]");
    const ProcessResult r = RunDaycare({"--headless", "--data-dir", Data(), "--seed", "3", "--autoplay", "--days", "2", "--take", "1x"}, dir,
                                       {{"DAYCARE_ASSETS", assets}});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("autoplay: stuck for 120 s on the level-up screen (day 1), waiting for the level-up screen to pay the day"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("\nday "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("played"), std::string::npos) << r.out;
}

// Assets whose day screen has its upgrades button drawn across the nursery, over the babies'
// middles but clear of the action menu: a tap on a baby's middle would open the pop-up instead.
TEST_F(Autoplay, ABabyDrawnUnderAButtonIsTappedWhereItShowsAndAStrayPopUpIsClosed) {
    const std::string assets =
        AssetsWith("ui/day_screen.json", "\"name\": \"UpgradeBtn\", \"type\": \"button\", \"anchor\": [0.5, 0.5], \"size\": [150, 48]",
                   "\"name\": \"UpgradeBtn\", \"type\": \"button\", \"anchor\": [0.5, 0.5], \"offset\": [0, 300], \"size\": [360, 120]");
    const ProcessResult r = RunDaycare({"--headless", "--data-dir", Data(), "--seed", "1", "--autoplay", "--days", "4", "--seconds", "2000"}, dir,
                                       {{"DAYCARE_ASSETS", assets}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(DayLines(r.out, nullptr).size(), 4u) << r.out;
}

} // namespace
