/*
 * Works out what an absence is worth and keeps its offer alive until it is settled. Offer measures
 * the minutes since AbsenceStart, prices them with Quote and opens the welcome-back screen. While
 * that screen is unsettled, offerStart_ holds the start of the absence, and KeepOpenAbsence writes
 * it back over the pause time. RecordPayout ends this by storing the settling time and clearing
 * offerStart_.
 */
#include "game/economy/offline_earnings.h"

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/core/credit_ledger.h"
#include "game/economy/welcome_back_screen.h"
#include "game/persistence/local_data_manager.h"
#include "game/persistence/save_keys.h"

#include <algorithm>
#include <chrono>

namespace game {

using engine::Clock;
using engine::Log;
using engine::PlayerPrefs;

namespace {
// A saved time, or nothing when absent or unreadable (logged).
std::optional<Clock::TimePoint> SavedTime(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = PlayerPrefs::GetString(key, "");
    auto t = Clock::ParseDateTime(text);
    if (!t) Log::Warning("offline: " + key + " holds \"" + Log::Quote(text) + "\", not a date and time; ignored");
    return t;
}
} // namespace

// Negative inputs count as zero, so the amount is never negative. For 300 minutes at quest level
// 2, idle level 3 and day count 4, the cap leaves 240 minutes and the amount is 240 x 3 x 9 / 2 =
// 3240. Halving comes last so that rounding happens once: 5 minutes at idle level 1 and day count
// 0 give 25 / 2 = 12.
OfflineQuote OfflineEarnings::Quote(long long minutesAway, int idleLevel, int questLevel, int dayCount) {
    OfflineQuote q;
    q.minutesAway = std::max(0LL, minutesAway);
    q.paidMinutes = std::min(q.minutesAway, kMinutesPerQuestLevel * std::max(questLevel, 0));
    q.amount = engine::Credit(long(q.paidMinutes));
    q.amount *= long(std::max(idleLevel, 0));
    q.amount *= long(std::max(dayCount, 0)) + 5;
    q.amount /= 2;  // non-negative: truncation is rounding down
    return q;
}

std::string OfflineEarnings::AwayText(long long minutesAway, long long capMinutes) {
    // The cap is whole hours (2 per quest level).
    if (minutesAway > capMinutes) return std::to_string(capMinutes / 60) + " h+ away";
    minutesAway = std::max(0LL, minutesAway);
    const long long h = minutesAway / 60, m = minutesAway % 60;
    if (h == 0) return std::to_string(m) + " min away";
    return std::to_string(h) + " h " + (m < 10 ? "0" : "") + std::to_string(m) + " min away";
}

std::optional<Clock::TimePoint> OfflineEarnings::AbsenceStart() const {
    const auto pause = SavedTime(SaveKeys::Name("PauseTime"));
    const auto paid = SavedTime(SaveKeys::Name("OfflinePayoutTime"));
    // Taking the later time keeps minutes before the last settled offer from being counted again.
    // With just one readable time that one is used, and with neither MinutesAway reports 0.
    if (pause && paid) return std::max(*pause, *paid);
    return pause ? pause : paid;
}

long long OfflineEarnings::MinutesAway() const {
    const auto start = AbsenceStart();
    if (!start) return 0;
    const auto now = Clock::Now();
    if (*start > now) return 0;  // a clock set back, or a time written in the future
    // The cast drops the seconds, so 4 min 59 s counts as 4 and stays under the minimum.
    return std::chrono::duration_cast<std::chrono::minutes>(now - *start).count();
}

bool OfflineEarnings::OfferOpen() const {
    const WelcomeBackScreen* screen = WelcomeBackScreen::Instance();
    return !offerStart_.empty() && screen && screen->screenBaseObj && screen->screenBaseObj->ActiveSelf() &&
           !screen->Settled();
}

bool OfflineEarnings::Offer() {
    // A resume over an open offer updates its amount for the longer absence, but keeps offerStart_
    // and does not initialise the screen a second time.
    const bool reopen = OfferOpen();
    const long long m = MinutesAway();
    if (m < kMinimumMinutes) return false;
    const PlayerData& data = LocalDataManager::GetPlayerData();
    const CreditLedger* gpm = CreditLedger::Instance();
    const int idle = gpm ? gpm->currIdleUpgrade : data.upgradeIdleVal;
    const int quest = gpm ? gpm->currQuestUpgrade : data.upgradeQuestVal;
    const OfflineQuote q = Quote(m, idle, quest, LocalDataManager::DayCount());
    lastQuote = q;
    if (!reopen) {
        const auto start = AbsenceStart();
        offerStart_ = start ? Clock::LocalDateTimeText(*start) : std::string();
    }
    Log::Info("offline: away " + std::to_string(q.minutesAway) + " min, paying " + std::to_string(q.paidMinutes) +
              " min at idle level " + std::to_string(idle) + ": " + engine::ToDecimal(q.amount));
    WelcomeBackScreen* screen = WelcomeBackScreen::Instance();
    if (!screen) return false;
    screen->UpdateCreditText(q.amount, AwayText(q.minutesAway, kMinutesPerQuestLevel * quest), BonusText(idle));
    if (!reopen) screen->InitScreen();
    return true;
}

void OfflineEarnings::OnApplicationPause(bool paused) {
    if (paused) KeepOpenAbsence();
    else if (const LocalDataManager* data = LocalDataManager::Instance(); data && data->Loaded()) Offer();
}

void OfflineEarnings::KeepOpenAbsence() {
    // The store has just written the pause time; an offer not yet taken keeps its absence.
    if (OfferOpen()) PlayerPrefs::SetString(SaveKeys::Name("PauseTime"), offerStart_);
}

void OfflineEarnings::RecordPayout() {
    PlayerPrefs::SetString(SaveKeys::Name("OfflinePayoutTime"), Clock::LocalDateTimeText(Clock::Now()));
    // With the start cleared OfferOpen is false, so a later pause keeps its own time instead of
    // restoring the settled absence.
    offerStart_.clear();
}

void OfflineEarnings::RecordDeclined() {
    RecordPayout();
    PlayerPrefs::Save();
}

} // namespace game
