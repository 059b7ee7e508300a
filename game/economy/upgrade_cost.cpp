/*
 * Prices and sells the levels of two upgrade tracks whose counters live in the CreditLedger.
 * SetAllNextData works out the prices, the OnCheck calls turn them into check values, and Buy acts
 * on both. Prices must therefore be set before the first check: a price of 0 reads as no next
 * level and fixes the check at -1.
 */
#include "game/economy/upgrade_cost.h"

#include "engine/core/log.h"
#include "game/core/credit_ledger.h"
#include "game/persistence/local_data_manager.h"

#include <cstdint>

namespace game {

void UpgradeCost::OnCreate() { thisBase = GetComponent<CreditLedger>(); }

engine::Credit UpgradeCost::GetUpgrade1Value(int index) {
    // Multiplying as unsigned gives the wrap without signed overflow, which is undefined
    // behaviour; index 2 gives 6000.
    const auto product = int32_t(uint32_t(index) * uint32_t(kPricePerLevel));
    return engine::Credit(long(product));
}

void UpgradeCost::SetAllNextData() {
    SetNextUpgrade1();
    SetNextUpgrade2();
}

void UpgradeCost::SetNextUpgrade1() {
    const int level = thisBase ? thisBase->currIdleUpgrade : 0;
    m_nextUpgrade1Cost = level < maxUpgrade1 ? GetUpgrade1Value(level) : engine::Credit(0);
    nextUpgrade1Cost = engine::ToDecimal(m_nextUpgrade1Cost);
}

void UpgradeCost::SetNextUpgrade2() {
    const int level = thisBase ? thisBase->currQuestUpgrade : 0;
    m_nextUpgrade2Cost = level < maxUpgrade2 ? GetUpgrade2Value(level) : engine::Credit(0);
    nextUpgrade2Cost = engine::ToDecimal(m_nextUpgrade2Cost);
}

int UpgradeCost::Check(int& last, const engine::Credit& price, bool isForced) const {
    if (last == -1) return -1;  // never evaluated again once the track has no next level
    int result = 1;
    // An unforced check does not look at the balance again. With a price of 6000 and 5000 credits,
    // a stored 1 stays 1 unforced and becomes 0 when forced.
    if (last == 1 && !isForced) result = 1;
    else if (price != 0) result = thisBase && thisBase->CheckForSufficientCredit(price) ? 1 : 0;
    else result = -1;
    last = result;
    return result;
}

int UpgradeCost::OnCheckForUpdateUpgrade1(bool isForced) { return Check(lastUpgrade1CheckVal, m_nextUpgrade1Cost, isForced); }
int UpgradeCost::OnCheckForUpdateUpgrade2(bool isForced) { return Check(lastUpgrade2CheckVal, m_nextUpgrade2Cost, isForced); }

std::optional<engine::Credit> UpgradeCost::Buy(int track) {
    if (!thisBase) return std::nullopt;
    const bool idle = track == 1;
    const int check = idle ? lastUpgrade1CheckVal : lastUpgrade2CheckVal;
    // Taken as a copy, because SetAllNextData overwrites the member before the old price is
    // logged, spent and returned.
    const engine::Credit price = idle ? m_nextUpgrade1Cost : m_nextUpgrade2Cost;
    // The check is the gate; the price and the balance are looked at again all the same.
    if (check != 1 || price <= 0 || !thisBase->CheckForSufficientCredit(price)) return std::nullopt;
    // A reference, so the increment lands in the ledger's own counter, which the staging and the
    // new prices then read.
    int& level = idle ? thisBase->currIdleUpgrade : thisBase->currQuestUpgrade;
    level += 1;
    if (LocalDataManager* data = LocalDataManager::Instance()) data->StageUpgradeLevels(thisBase->currIdleUpgrade, thisBase->currQuestUpgrade);
    SetAllNextData();
    engine::Log::Info(std::string("upgrades: ") + (idle ? "idle" : "quest") + " level " + std::to_string(level) + " for " +
                      engine::ToDecimal(price));
    thisBase->SetCredit(-price, false);
    return price;
}

} // namespace game
