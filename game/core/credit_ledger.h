// game/core/credit_ledger.h — the credit ledger and upgrade levels of the game in play, as the
// screens, services and the save store below the day's managers read and change them.
// GamePlayManager is the one ledger; the rest reach it through CreditLedger::Instance() without
// knowing the manager, so they never include the floor above them.
//
//   if (CreditLedger* ledger = CreditLedger::Instance()) ledger->SetCredit(amount, true);
#pragma once
#include "engine/core/credit.h"
#include "engine/core/single_instance.h"
#include "game/core/baby_def.h"

#include <vector>

namespace game {

class UpgradeCost;

class CreditLedger : public engine::SingleInstance<CreditLedger> {
public:
    std::vector<BabyDef*> babyDefArray;            // scene data; reshuffled every day
    int currIdleUpgrade = 0;
    int currQuestUpgrade = 0;
    int currCampaignManagerUpgrade = 0;
    UpgradeCost* thisUpgrades = nullptr;
    engine::Credit m_playerCredit = 0;
    long long m_offlineMinutes = 0;

    virtual void SetCredit(const engine::Credit& _addCredit, bool shouldBoostXP) = 0;
    bool CheckForSufficientCredit(const engine::Credit& _checkCredit) const { return m_playerCredit >= _checkCredit; }
    // The level-up screen closed, with (isAds) or without the ad that doubles its pay.
    virtual void OnLevelUpClose(bool isAds) = 0;

protected:
    CreditLedger() = default;
    virtual ~CreditLedger() = default;
};

} // namespace game
