// Careers played through the binary by the built-in player with its careless skill (wrong cares,
// lapsed needs, quick picks), random answers to the pay and some upgrades bought, each on its
// own seed: every one finishes all its days. A career that stalls names its seed, the day and the
// screen it stalled on (the player's own line), so it can be played again by hand.
//
// DAYCARE_CAREERS sets how many (200 by default), DAYCARE_CAREER_DAYS their length (10), and
// DAYCARE_CAREER_SEED the first seed (1); scripts/soak careers runs the long form.
#include "e2e/daycare_e2e.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

int Setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(1, std::atoi(v)) : fallback;
}

struct Career {
    int seed;
    std::string failure;  // empty when every day was played
};

// One career from a fresh store; what went wrong, or "".
std::string PlayCareer(int seed, int days) {
    support::TempDir home;
    std::vector<std::string> args{"--headless", "--data-dir", home.File("data"), "--seed", std::to_string(seed), "--autoplay",
                                  "--days", std::to_string(days), "--skill", "random", "--take", "random",
                                  // an hour of game time: ten days take about twelve minutes
                                  "--seconds", "3600"};
    if (seed % 3 == 0) args.push_back("--buy");
    const support::ProcessResult r = support::RunDaycare(args, home);
    static const std::regex dayLine(R"(^day \d+: babies \d+, activities \d+, paid [1-9]\d*, credits \d+, verdicts [A-Za-z,]*$)");
    int played = 0;
    bool ended = false;
    for (const std::string& line : e2e::Lines(r.out)) {
        if (line.starts_with("day ")) {
            if (!std::regex_match(line, dayLine)) return "a day line out of form: " + line;
            ++played;
        }
        ended = ended || line.starts_with("played " + std::to_string(days) + " days");
    }
    if (r.exitCode == 0 && played == days && ended) return "";
    std::string why = "exit " + std::to_string(r.exitCode) + " after " + std::to_string(played) + " of " + std::to_string(days) + " days";
    for (const std::string& line : e2e::Lines(r.err))
        if (line.starts_with("autoplay: ")) why += "; " + line;
    return why;
}

TEST(CareerFuzz, EveryCarelessCareerFinishesAllItsDays) {
    const int careers = Setting("DAYCARE_CAREERS", 200);
    const int days = Setting("DAYCARE_CAREER_DAYS", 10);
    const int first = Setting("DAYCARE_CAREER_SEED", 1);
    std::vector<Career> results(static_cast<size_t>(careers));
    std::atomic<int> next{0};
    const int workers = int(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (int i = next++; i < careers; i = next++) results[size_t(i)] = {first + i, PlayCareer(first + i, days)};
        });
    for (std::thread& t : pool) t.join();
    int stuck = 0;
    for (const Career& c : results) {
        if (c.failure.empty()) continue;
        ++stuck;
        ADD_FAILURE() << "seed " << c.seed << " (daycare --headless --seed " << c.seed
                      << " --autoplay --days " << days << " --skill random --take random" << (c.seed % 3 == 0 ? " --buy" : "")
                      << "): " << c.failure;
    }
    std::printf("careers: %d of %d days each, %d finished, %d stuck\n", careers, days, careers - stuck, stuck);
}

} // namespace
