// `daycare --deployment FILE`: any keys of the shipped deployment settings laid over them; a bad
// file stops the game with code 2 and one line naming the key, before the save is touched.
#include "support/daycare_process.h"
#include "support/loopback_server.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>
#include <string>

namespace {

using support::ProcessResult;
using support::RunDaycare;
using support::TempDir;

// A loaded machine may take long to carry a loopback request: waits are bounded by a deadline
// far past any real delay, never by a count of frames.
constexpr auto kDeadline = std::chrono::seconds(60);

// True once the child `pid` has ended (left unreaped for RunDaycare to collect).
bool Ended(int pid) {
    siginfo_t info{};
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Polls until `done` holds (true), the child ends or the deadline passes (false).
bool WaitWhileRunning(int pid, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (Ended(pid) || std::chrono::steady_clock::now() > end) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct BadDeployment {
    std::string json;
    std::string named;  // what the message must name
};

void PrintTo(const BadDeployment& c, std::ostream* os) { *os << c.json; }

class BadDeploymentFile : public testing::TestWithParam<BadDeployment> {
protected:
    TempDir dir;
};

TEST_P(BadDeploymentFile, ExitsWithCodeTwoNamingTheKey) {
    support::WriteFile(dir.File("deploy.json"), GetParam().json);
    const ProcessResult r = RunDaycare({"--headless", "--seconds", "1", "--data-dir", dir.File("data"), "--deployment",
                                        dir.File("deploy.json")},
                                       dir);
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.ErrLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("data"))) << "the save was not touched";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDeploymentFile,
    testing::Values(BadDeployment{"{ \"promoEndpointHost\": ", "not valid JSON"},
                    BadDeployment{"[1, 2]", "not a JSON object"},
                    BadDeployment{R"j({"promoEndpointHost": "ftp://promo.example.org"})j", "\"promoEndpointHost\""},
                    BadDeployment{R"j({"promoEndpointHost": "http://promo.example.org/base?x=1"})j", "\"promoEndpointHost\""},
                    BadDeployment{R"j({"promoEndpointHost": "https://promo.example.org#frag"})j", "\"promoEndpointHost\""},
                    BadDeployment{R"j({"privacyPolicy": "javascript:alert(1)"})j", "\"privacyPolicy\""},
                    BadDeployment{R"j({"moreGamesAndroid": "https://"})j", "\"moreGamesAndroid\""},
                    BadDeployment{R"j({"makerPage": "https://exa mple.org"})j", "\"makerPage\""},
                    BadDeployment{R"j({"makerPage": 7})j", "\"makerPage\""},
                    BadDeployment{R"j({"leaderboards": ["a", "b"]})j", "\"leaderboards\""},
                    BadDeployment{R"j({"promoHost": "https://x.example.org"})j", "\"promoHost\""},
                    // What the file holds is shown escaped, on the one line.
                    BadDeployment{R"j({"makerPage": "https://x.example.org/\nsecond line"})j", R"(/\nsecond line")"},
                    BadDeployment{R"j({"makerPage": "https://x.example.org/\u001b[31mred"})j", R"(/\x1b[31mred")"},
                    BadDeployment{R"j({"promo\nHost": 1})j", R"("promo\nHost")"}));

TEST(DeploymentFile, AMissingFileIsNamed) {
    TempDir dir;
    const ProcessResult r = RunDaycare({"--headless", "--deployment", dir.File("absent.json")}, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("absent.json"), std::string::npos) << r.err;
}

// Pointed at a server on the loopback address, each start of the game asks it once for this
// game's promotion. The headless clock runs as fast as the CPU allows, so a run of so many
// simulated seconds may end before a loaded machine has carried the request: each start runs
// until the server has it, a moment longer for any second request, and is then asked to quit.
TEST(DeploymentFile, ThePromotionAsksTheDeploymentsEndpointOncePerStart) {
    TempDir dir;
    support::LoopbackServer server;
    const std::string path = "/api/v1/getpromo/" + engine::Application::Identifier();
    server.Serve(path, {.body = "{}"});
    support::WriteFile(dir.File("deploy.json"), "{\"promoEndpointHost\": \"" + server.Base() + "\"}");
    for (int start = 1; start <= 2; ++start) {
        bool asked = false;
        support::RunLimits run;
        run.whileRunning = [&](int pid) {
            asked = WaitWhileRunning(pid, [&] { return server.Count(path) >= start; });
            if (asked) std::this_thread::sleep_for(std::chrono::milliseconds(500));
            kill(pid, SIGTERM);
        };
        const ProcessResult r = RunDaycare({"--headless", "--seconds", "100000", "--data-dir", dir.File("data"),
                                            "--deployment", dir.File("deploy.json")},
                                           dir, {}, run);
        ASSERT_TRUE(asked) << "start " << start << " never asked; " << r.err;
        EXPECT_EQ(r.exitCode, 0) << r.err;  // the quit the signal asks for
        EXPECT_EQ(server.Count(path), start);
    }
    EXPECT_EQ(server.Requests(), (std::vector<std::string>(2, "GET " + path + " HTTP/1.1")));
}

// SIGTERM while the promotion's endpoint holds its reply back: the game does not wait for the
// request's 15 s time-out. The connection is closed at once and the game quits as the signal
// asks, exiting normally with its save written.
TEST(DeploymentFile, AStalledEndpointDoesNotHoldUpTheQuit) {
    TempDir dir;
    support::LoopbackServer server;
    const std::string path = "/api/v1/getpromo/" + engine::Application::Identifier();
    server.Serve(path, {.stall = true});
    support::WriteFile(dir.File("deploy.json"), "{\"promoEndpointHost\": \"" + server.Base() + "\"}");
    support::RunLimits run;
    run.whileRunning = [&](int pid) {
        WaitWhileRunning(pid, [&] { return server.Count(path) > 0; });
        kill(pid, SIGTERM);
    };
    const ProcessResult r = RunDaycare(
        {"--headless", "--seconds", "100000", "--data-dir", dir.File("data"), "--deployment", dir.File("deploy.json")}, dir,
        {}, run);
    ASSERT_EQ(server.Count(path), 1);
    EXPECT_TRUE(server.WaitForClosedStalls(1, kDeadline)) << "the connection was let go";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(support::ReadFile(dir.File("data") + "/save.db").size(), 0u);
}

} // namespace

