// game/economy/offline_earnings.h — what the daycare earns while the player is away, and when
// the welcome-back screen offers it: at start-up once the saved data is loaded, and at every
// resume, when the player was away at least 5 minutes.
//
// Minutes away: whole minutes from the later of the pause time and the last settled offer (its
// own key, written in the payout's flush) to now; a time in the future counts 0. Paid minutes:
// at most 2 hours per quest level. Amount: paid minutes x idle level x (DayCount + 5) / 2,
// exact, rounded down. An offer still open when the game pauses or quits keeps the pause time
// at the start of its absence, so closing the game over the screen loses nothing, and the
// settled key means a payout is never offered twice.
#pragma once
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "engine/core/single_instance.h"

#include <optional>
#include <string>

namespace game {

struct OfflineQuote {
    long long minutesAway = 0;
    long long paidMinutes = 0;
    engine::Credit amount = 0;
};

class OfflineEarnings : public engine::Component, public engine::SingleInstance<OfflineEarnings> {
public:
    static constexpr long long kMinimumMinutes = 5;
    static constexpr long long kMinutesPerQuestLevel = 120;

    void OnCreate() override { Register(this); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { KeepOpenAbsence(); }

    // Opens the welcome-back screen when the absence is long enough; called once the saved data
    // is loaded (a resume before then offers nothing: this check counts the whole absence).
    // Returns whether it opened.
    bool CheckAtStartUp() { return Offer(); }

    // The welcome-back screen settles its offer: paid (RecordPayout, no flush: the credits'
    // save flushes it) or declined with the back key (RecordDeclined, flushed).
    void RecordPayout();
    void RecordDeclined();

    // Minutes away now, from the saved pause time and settled key (bad texts logged, ignored).
    long long MinutesAway() const;

    static OfflineQuote Quote(long long minutesAway, int idleLevel, int questLevel, int dayCount);
    // "2 h 05 min away", "45 min away"; over the cap, the cap: "24 h+ away".
    static std::string AwayText(long long minutesAway, long long capMinutes);
    static std::string BonusText(int idleLevel) { return "x" + std::to_string(idleLevel) + " idle bonus"; }

    bool OfferOpen() const;

    OfflineQuote lastQuote;  // the last absence offered (tools read it)

private:
    bool Offer();
    void KeepOpenAbsence();
    std::optional<engine::Clock::TimePoint> AbsenceStart() const;
    std::string offerStart_;  // the pause-time text of the absence the screen offers
};

} // namespace game
