// The built-in player killed at random instants, over and over, on one store: after every kill
// the store passes SQLite's integrity check and the game's own dump, and its books balance. The
// credits are those of the kill before, plus the day pays and welcome-back pays that landed
// since, less the upgrades bought: nothing lost, nothing paid twice. A day left unpaid is offered
// again by the next start, days never go back, and after the last kill the player plays on.
// Four careers share the kills (DAYCARE_KILLS, 200 by default; `scripts/soak kills` runs 1,000).
#include "e2e/daycare_e2e.h"

#include "engine/core/credit.h"
#include "engine/storage/integrity_check.h"
#include "game/core/number_handler.h"
#include "game/economy/upgrade_cost.h"
#include "game/persistence/save_keys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Credit;
using e2e::Lines;
using game::SaveKeys;
using support::ProcessResult;
using support::RunDaycare;
using support::RunningDaycare;

constexpr int kCareers = 4;

int KillsPerCareer() {
    const char* text = std::getenv("DAYCARE_KILLS");
    const int total = text ? std::atoi(text) : 200;
    return std::max(1, (total + kCareers - 1) / kCareers);
}

// What the books need from a --dump-save.
struct Books {
    int day = -1;  // the game's day count: -1 before the first day is done
    Credit credits;
    std::optional<Credit> pending;  // the pay of day `day`, not taken yet
    int idle = 1, quest = 1;        // upgrade levels
    std::string offlinePaidAt;      // when a welcome-back pay last landed

    static Books Read(const std::string& dump) {
        std::map<std::string, std::string> v;
        for (const std::string& line : Lines(dump)) {
            const size_t a = line.find('\t'), b = line.find('\t', a + 1);
            if (b != std::string::npos) v[line.substr(0, a)] = line.substr(b + 1);
        }
        auto get = [&](const std::string& key) -> std::optional<std::string> {
            const auto it = v.find(key);
            if (it == v.end()) return std::nullopt;
            return it->second;
        };
        Books books;
        books.day = std::stoi(get(SaveKeys::Name("dayCount")).value_or("-1"));
        books.credits = *engine::ParseCredit(get(SaveKeys::Name("PlayerCredit")).value_or("5000"));
        if (auto p = get(SaveKeys::Name("pendingDayPay"))) books.pending = engine::ParseCredit(*p);
        books.idle = std::stoi(get(SaveKeys::Name("upgrade1")).value_or("1"));
        books.quest = std::stoi(get(SaveKeys::Name("upgrade3")).value_or("1"));
        books.offlinePaidAt = get(SaveKeys::Name("OfflinePayoutTime")).value_or("");
        return books;
    }
};

// What one run between two kills showed: each level-up screen (the day it closes, as the game's
// day count, and its total as drawn), each day line's exact pay, and the last welcome-back quote.
struct RunLog {
    struct Offer {
        int day;
        std::string total;
    };
    std::vector<Offer> offers;         // in order
    std::map<int, Credit> paidLines;   // game day count -> the pay its day line printed
    Credit lastQuote = 0;              // the amount of the last welcome-back offer
    bool boardBeforeOffer = false;     // a board came up before any level-up screen

    static RunLog Read(const ProcessResult& r) {
        static const std::regex say(R"(^\[say\] [0-9.]+ (\S+) \| (.*)$)");
        static const std::regex dayLine(R"(^day (\d+): .*, paid (\d+), credits)");
        static const std::regex quote(R"(offline: away .*: (\d+)$)");
        RunLog log;
        int heading = -1;
        for (const std::string& line : Lines(r.out)) {
            std::smatch m;
            if (std::regex_match(line, m, say)) {
                const std::string path = m[1], text = m[2];
                if (path == "MainCanvas/LevelUpScreen/Base/Panel/DayNo") heading = std::atoi(text.c_str() + text.find(' ') + 1);
                if (path == "MainCanvas/LevelUpScreen/Base/Panel/Total") log.offers.push_back({heading - 2, text});
                if (path == "MainCanvas/ClassifiedScreen/Base/Masthead" && log.offers.empty()) log.boardBeforeOffer = true;
            } else if (std::regex_search(line, m, dayLine)) {
                log.paidLines[std::stoi(m[1]) - 1] = *engine::ParseCredit(m[2].str());
            }
        }
        for (const std::string& line : Lines(r.err)) {
            std::smatch m;
            if (std::regex_search(line, m, quote)) log.lastQuote = *engine::ParseCredit(m[1].str());
        }
        return log;
    }
    const Offer* OfferFor(int day) const {
        for (auto it = offers.rbegin(); it != offers.rend(); ++it)
            if (it->day == day) return &*it;
        return nullptr;
    }
};

// What a rise of the upgrade levels from `before` to `after` cost.
Credit Spent(const Books& before, const Books& after) {
    Credit spent = 0;
    for (int l = before.idle; l < after.idle; ++l) spent += game::UpgradeCost::GetUpgrade1Value(l);
    for (int l = before.quest; l < after.quest; ++l) spent += game::UpgradeCost::GetUpgrade2Value(l);
    return spent;
}

struct Figures {
    int kills = 0, restarts = 0, integrityFailures = 0, unreadable = 0, lost = 0, doubled = 0;
    int daysPaid = 0, offeredAgain = 0, purchases = 0, earlyExits = 0;
};

class KillLoop : public e2e::Daycare, public testing::WithParamInterface<int> {
protected:
    std::vector<std::string> PlayArgs(int seed, bool buy) const {
        std::vector<std::string> a{"--headless", "--data-dir", Data(), "--seed", std::to_string(seed), "--seconds", "1000000",
                                   "--narrate", "--autoplay", "--days", "1000000", "--skill", "perfect"};
        if (buy) a.push_back("--buy");
        return a;
    }
    // The wall time of a start and two days on a store of its own: kills land anywhere in about
    // one and a half of that, so some hit the start, some a day, some its pay.
    double TwoDaysWall() const {
        support::TempDir scratch;
        const auto start = std::chrono::steady_clock::now();
        const ProcessResult r = RunDaycare({"--headless", "--data-dir", scratch.File("data"), "--autoplay", "--days", "2"}, scratch);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Checks the store after kill `k` against the books of the kill before and what the run
    // showed; counts what it finds in `f`. Returns the new books.
    Books Audit(int k, const Books& before, const RunLog& run, Figures& f) {
        const std::string where = "career " + std::to_string(GetParam()) + ", kill " + std::to_string(k);
        // A kill before the first start made its store leaves none; once made, it stays.
        const bool exists = std::filesystem::exists(Data() + "/save.db");
        if (!exists && storeMade_) ADD_FAILURE() << where << ": the store is gone";
        storeMade_ = storeMade_ || exists;
        const std::string integrity = exists ? engine::IntegrityCheck(Data() + "/save.db") : "ok";
        if (integrity != "ok") {
            ++f.integrityFailures;
            ADD_FAILURE() << where << ": integrity check: " << integrity;
        }
        const ProcessResult dump = RunDaycare({"--dump-save", "--data-dir", Data()}, dir);
        if (dump.exitCode != 0) {
            ++f.unreadable;
            ADD_FAILURE() << where << ": --dump-save exit " << dump.exitCode << ": " << dump.err;
            return before;
        }
        const Books now = Books::Read(dump.out);

        // Days: never back; the pay of every day finished is either pending or landed.
        EXPECT_GE(now.day, before.day) << where << ": the day count went back";
        std::vector<int> landed;
        if (before.pending && (now.day > before.day || !now.pending)) landed.push_back(before.day);
        for (int d = before.day + 1; d <= now.day; ++d)
            if (!(now.pending && d == now.day)) landed.push_back(d);
        if (before.pending && now.pending && now.day == before.day) {
            EXPECT_EQ(*now.pending, *before.pending) << where << ": the unpaid day changed its pay";
        }

        // A pending day is offered again before any board.
        if (before.pending) {
            if (run.OfferFor(before.day)) ++f.offeredAgain;
            if (run.boardBeforeOffer) ADD_FAILURE() << where << ": a board opened before the unpaid day " << before.day << " was offered";
        }

        // The books: every landed pay known exactly (the unpaid day's, a day line's) is counted;
        // at most one (the last, killed between its pay and its line) is known only by its total
        // as drawn, and the remainder must draw the same.
        Credit expected = before.credits - Spent(before, now);
        if (now.offlinePaidAt != before.offlinePaidAt) expected += run.lastQuote;
        std::vector<const RunLog::Offer*> unknown;
        for (int d : landed) {
            if (before.pending && d == before.day) expected += *before.pending;
            else if (run.paidLines.count(d)) expected += run.paidLines.at(d);
            else if (const RunLog::Offer* o = run.OfferFor(d)) unknown.push_back(o);
            else {
                ADD_FAILURE() << where << ": day " << d << " was paid without its level-up screen";
            }
        }
        f.daysPaid += int(landed.size());
        const Credit rest = now.credits - expected;
        bool balanced = rest == 0;
        if (unknown.size() == 1) balanced = rest > 0 && game::NumberHandler::GetString(rest) == unknown.front()->total;
        if (unknown.size() > 1) ADD_FAILURE() << where << ": " << unknown.size() << " pays landed without their day lines";
        if (!balanced) {
            (rest < 0 ? f.lost : f.doubled) += 1;
            ADD_FAILURE() << where << ": credits " << now.credits.get_str() << ", expected " << expected.get_str()
                          << (unknown.empty() ? "" : " and the pay drawn as " + unknown.front()->total) << " (days " << before.day
                          << ".." << now.day << ", before " << before.credits.get_str() << ")";
        }
        f.purchases += (now.idle - before.idle) + (now.quest - before.quest);
        return now;
    }
    bool storeMade_ = false;
};

TEST_P(KillLoop, EveryRestartFindsTheStoreWholeAndEachDayPaidOnce) {
    const double span = 1.5 * TwoDaysWall();
    std::mt19937 random{unsigned(GetParam())};
    std::uniform_real_distribution<double> instant(0.0, 1.0);
    Figures f;
    Books books = Books::Read("");  // an empty store reads as a new career
    const int kills = KillsPerCareer();
    int stalled = 0;  // runs since the last one that finished or paid a day
    for (int k = 1; k <= kills; ++k) {
        RunningDaycare game(PlayArgs(GetParam() * 100000 + k, k % 2 == 0), dir);
        // Later days are longer than the first two, and the machine may be slower than when it
        // was timed: after runs that got nowhere the instants spread wider, so the career goes on.
        std::this_thread::sleep_for(std::chrono::duration<double>(instant(random) * span * (1.0 + stalled / 4.0)));
        game.Signal(SIGKILL);
        const ProcessResult r = game.Finish();
        if (r.signal != SIGKILL) {
            ++f.earlyExits;
            ADD_FAILURE() << "career " << GetParam() << ", run " << k << " ended by itself: exit " << r.exitCode << ", signal "
                          << r.signal << "\n" << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        } else {
            ++f.kills;
        }
        const Books before = books;
        books = Audit(k, books, RunLog::Read(r), f);
        stalled = books.day != before.day || bool(books.pending) != bool(before.pending) ? 0 : stalled + 1;
        ++f.restarts;
        if (HasFatalFailure()) return;
    }
    // The player goes on from wherever the last kill left it.
    const ProcessResult last = RunDaycare({"--headless", "--data-dir", Data(), "--autoplay", "--days", "2", "--seconds", "3000"}, dir);
    EXPECT_EQ(last.exitCode, 0) << last.err;
    EXPECT_NE(last.out.find("played 2 days"), std::string::npos) << last.out;
    EXPECT_GT(books.day, 0) << "the career got past its first days between the kills";

    std::cout << "kill loop, career " << GetParam() << ": " << f.kills << " kills, " << f.restarts << " restarts, "
              << f.integrityFailures << " integrity failures, " << f.unreadable << " unreadable, " << f.lost << " lost pay, "
              << f.doubled << " doubled pay, " << f.earlyExits << " early exits; " << f.daysPaid << " days paid, "
              << f.offeredAgain << " unpaid days offered again, " << f.purchases << " upgrades bought, day count "
              << books.day << ", credits " << books.credits.get_str() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Careers, KillLoop, testing::Range(1, kCareers + 1));

} // namespace
