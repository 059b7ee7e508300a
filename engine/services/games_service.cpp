/*
 * Answers sign-ins and score reports through a queue of later calls, and keeps each leaderboard's
 * best scores as comma-separated text in the player prefs. SignIn and ReportScore only count the
 * request and queue a closure; Pump runs the due ones, which change the state and then call back.
 * A non-empty user name is what counts as signed in. Reset leaves the stored scores in place.
 */
#include "engine/services/games_service.h"

#include "engine/services/later_calls.h"
#include "engine/storage/player_prefs.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

struct State {
    LaterCalls later;
    std::string userName;
    int signIns = 0;
    int reports = 0;
};

State& S() {
    static State state;
    return state;
}

std::string KeyOf(const std::string& board) { return "games." + board + ".best"; }

// "1200,800,5": unreadable entries are skipped.
std::vector<int64_t> Parse(const std::string& text) {
    std::vector<int64_t> out;
    size_t start = 0;
    while (start < text.size()) {
        // With no comma left, find gives npos and min brings it down to the text's end, so the
        // last entry is still read.
        const size_t end = std::min(text.find(',', start), text.size());
        int64_t v = 0;
        const auto r = std::from_chars(text.data() + start, text.data() + end, v);
        // The whole entry has to be a number: "12x" yields 12 but stops short of the end, so it is
        // dropped.
        if (r.ec == std::errc() && r.ptr == text.data() + end) out.push_back(v);
        start = end + 1;
    }
    return out;
}

} // namespace

void GamesService::SignIn(std::string playerName, std::function<void(bool)> done) {
    ++S().signIns;
    const bool ok = playerName.find_first_not_of(" \t") != std::string::npos;
    S().later.Queue([ok, name = std::move(playerName), done = std::move(done)] {
        // A failed sign-in leaves an earlier user name as it was.
        if (ok) S().userName = name;
        if (done) done(ok);
    });
}

bool GamesService::IsSignedIn() { return !S().userName.empty(); }
const std::string& GamesService::UserName() { return S().userName; }

void GamesService::ReportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) {
    ++S().reports;
    S().later.Queue([score, leaderboard, done = std::move(done)] {
        // Checked on delivery, not when asked, so a report made right after a valid SignIn
        // succeeds: the sign-in runs first.
        const bool ok = IsSignedIn() && !leaderboard.empty();
        if (ok) {
            std::vector<int64_t> best = BestScores(leaderboard);
            best.push_back(score);
            // Best first, so the cut drops the lowest: 9,7,5,3,1 plus 6 is kept as 9,7,6,5,3.
            std::sort(best.begin(), best.end(), std::greater<>());
            if (best.size() > size_t(kKept)) best.resize(size_t(kKept));
            std::string text;
            for (const int64_t v : best) text += (text.empty() ? "" : ",") + std::to_string(v);
            PlayerPrefs::SetString(KeyOf(leaderboard), text);
            PlayerPrefs::Save();
        }
        if (done) done(ok);
    });
}

std::vector<int64_t> GamesService::BestScores(const std::string& leaderboard) {
    if (!PlayerPrefs::HasKey(KeyOf(leaderboard))) return {};
    std::vector<int64_t> best = Parse(PlayerPrefs::GetString(KeyOf(leaderboard)));
    std::sort(best.begin(), best.end(), std::greater<>());
    return best;
}

void GamesService::Pump() { S().later.Deliver(); }
int GamesService::SignIns() { return S().signIns; }
int GamesService::ScoreReports() { return S().reports; }

void GamesService::Reset() {
    S().later.Clear();
    S().userName.clear();
    S().signIns = S().reports = 0;
}

} // namespace engine
