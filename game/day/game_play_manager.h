// game/day/game_play_manager.h — the state of the game in play: the credit ledger, the baby
// definitions offered each day, the day's total and the upgrade levels. Every credit change goes
// through SetCredit, so the saved balance always equals the balance in memory. The floors below
// see the ledger and the upgrade levels as its CreditLedger.
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "game/core/baby_def.h"
#include "game/core/credit_ledger.h"

#include <chrono>
#include <vector>

namespace game {

struct PendingDayPay;

class TopBannerUI;
class UpgradeCost;
class PlayerObject;

class GamePlayManager : public engine::Component, public engine::SingleInstance<GamePlayManager>, public CreditLedger {
public:
    using engine::SingleInstance<GamePlayManager>::Instance;
    using engine::SingleInstance<GamePlayManager>::HasInstance;

    static constexpr float kHeartLerpDelay = 1.0f;

    int playCount = 0;
    TopBannerUI* topBanner = nullptr;              // scene data
    engine::GameObject* upgradeBadge = nullptr;    // scene data: the mark on the day screen's "Upgrades"
    engine::Credit m_levelUpCredit = 0;
    PlayerObject* currActor = nullptr;
    float m_timer = 0;
    std::chrono::system_clock::time_point m_pauseTime{};
    std::chrono::seconds m_timeDiff{0};

    void OnCreate() override;

    void InitManager();
    void SetCredit(const engine::Credit& _addCredit, bool shouldBoostXP) override;
    void CheckUpgradeNotif(bool isForced);
    void OnDayCountUp();
    void OnDayComplete();
    void OnLevelUpClose(bool isAds) override;
    // At start-up, a finished day's pay not yet taken: its level-up screen, as it was, instead of the board.
    void ReopenPendingDay(const PendingDayPay& pending);
    void HeartLerpComplete();
    void OfflineCredit(long long _offlineMins) { m_offlineMinutes = _offlineMins; }
    float GetNextLevelXP(int i) const { return float(i) * 10.0f; }
    static void OnButtonClick();
    static void OnBoostTap();
    static float ClampAngle(float eulerAngles);
    void ResetGame();
    engine::Routine CharacDisplayRoutine();
    void UpdateCPM() {}
    void UpdateBoostCredit() {}
    // Shows the upgrade badge exactly when a track's check reads 1 (affordable).
    void SetUpgradeNotif(int upgrade1, int upgrade2);

    // A saved upgrade level within 1..maxLevel; one outside is clamped with a warning.
    static int ClampUpgradeLevel(int level, int maxLevel, const char* track);

    // The pay range of day d: lowest (d + 5) x [7..9], highest (d + 5) x [10..12].
    static void RollPay(BabyDef& baby, int day);
};

// A score record replaced at each initialisation.
struct ScoreObject {
    int pickUpCredits = 0;
    int levelWinCredit = 0;
};

class ScoreManager : public engine::Component, public engine::SingleInstance<ScoreManager> {
public:
    static inline ScoreObject currScoreObj{};
    void OnStart() override { Register(this); }
    void ResetScoreObj() { currScoreObj = ScoreObject{}; }
    static const ScoreObject& GetCurrentScoreObj() { return currScoreObj; }
};

} // namespace game
