// The monkey through the binary: ten thousand random gestures on a fresh store end with its one
// report line and a clean quit, reach every screen a player can open, and leave a career the
// built-in player can take over and play for three more days.
#include "e2e/daycare_e2e.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace {

using e2e::Daycare;
using e2e::Lines;
using support::ProcessResult;
using support::RunDaycare;

class Monkey : public Daycare, public testing::WithParamInterface<int> {};

TEST_P(Monkey, TenThousandEventsThenThePlayerFinishesThreeDays) {
    const std::string seed = std::to_string(GetParam());
    // A bound far beyond what the events take, so a stuck game fails instead of hanging.
    const ProcessResult m = RunDaycare({"--headless", "--data-dir", Data(), "--seed", seed, "--monkey", "10000", "--seconds", "40000"}, dir);
    ASSERT_EQ(m.exitCode, 0) << m.err;
    const std::vector<std::string> out = Lines(m.out);
    ASSERT_EQ(out.size(), 1u) << m.out;
    std::smatch line;
    ASSERT_TRUE(std::regex_match(out[0], line, std::regex(R"(monkey: (\d+) events, (\d+) screens, (\d+) days)"))) << out[0];
    EXPECT_EQ(line[1], "10000");
    // What is left unreached is at most the video, which a run without a window finishes at once.
    EXPECT_TRUE(m.err.find("[info] monkey: never reached: none\n") != std::string::npos ||
                m.err.find("[info] monkey: never reached: video\n") != std::string::npos)
        << "seed " << seed << ": " << m.err.substr(m.err.rfind("monkey: never"), 200);

    const ProcessResult p = RunDaycare({"--headless", "--data-dir", Data(), "--autoplay", "--days", "3", "--seconds", "3000"}, dir);
    ASSERT_EQ(p.exitCode, 0) << "seed " << seed << ": " << p.err;
    int days = 0;
    for (const std::string& l : Lines(p.out)) days += l.starts_with("day ");
    EXPECT_EQ(days, 3) << p.out;
    EXPECT_TRUE(std::regex_search(p.out, std::regex(R"(\nplayed 3 days in )"))) << p.out;
}

// Three seeds: under the sanitizer build each costs about a minute and a half of CPU.
INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Values(1, 2, 3));

// Headless, a seed repeats a run gesture for gesture, so what a seed finds can be shown again.
TEST_F(Daycare, TheSameSeedThrowsTheSameGesturesAtTheSameGame) {
    auto run = [&](const std::string& data) {
        const ProcessResult r = RunDaycare({"--headless", "--data-dir", data, "--seed", "9", "--monkey", "1500"}, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::smatch kinds;
        EXPECT_TRUE(std::regex_search(r.err, kinds, std::regex(R"(monkey: taps [^\n]*)"))) << r.err;
        return r.out + kinds.str();
    };
    const std::string first = run(dir.File("a")), second = run(dir.File("b"));
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("monkey: 1500 events"), std::string::npos) << first;
}

// In a window (on the real clock, so only a few events) the monkey also resizes and minimises
// it through the window system: every resize it asks for reaches the screen, and it still
// quits with its line and a clean exit.
TEST_F(Daycare, AMonkeyInAWindowResizesAndMinimisesIt) {
    std::map<std::string, std::string> env{{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
#ifdef __SANITIZE_ADDRESS__
    // The leak check of a window's run unwinds the stack fully at every allocation (so that its
    // suppressions reach the GL driver's frames); once the software driver compiles shaders at
    // run time, that unwind re-enters the unwinder's own lock and the process hangs for good. So
    // this long run is checked for bad memory use only; shorter windowed runs check for leaks.
    env["LSAN_OPTIONS"] = "detect_leaks=0:fast_unwind_on_malloc=1";
#endif
    // Seed 4's forty gestures hold five resizes and a minimise (seed 5's held no resize). In a
    // window the game runs on the real clock, so a loaded machine may change the mix a little.
    const ProcessResult m = RunDaycare({"--data-dir", Data(), "--seed", "4", "--monkey", "40", "--seconds", "600"}, dir, env);
    ASSERT_EQ(m.exitCode, 0) << m.err;
    EXPECT_TRUE(std::regex_match(m.out, std::regex("monkey: 40 events, \\d+ screens, \\d+ days\n"))) << m.out;
    std::smatch kinds;
    ASSERT_TRUE(std::regex_search(m.err, kinds, std::regex(R"(resizes (\d+) \((\d+) took the size asked\), minimises (\d+))"))) << m.err;
    EXPECT_EQ(kinds[1], kinds[2]) << kinds[0];
}

} // namespace
