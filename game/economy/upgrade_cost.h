// game/economy/upgrade_cost.h — the cost model of the two upgrade tracks the game play manager
// keeps (idle and quest): the price of each track's next level and an affordability check kept
// up to date as credits change. Check results: -1 no next level, 0 not affordable, 1 affordable.
// A track at its maximum reads -1 for good; an affordable track stays 1 until a forced check
// (one after credits were spent).
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"

#include <optional>
#include <string>

namespace game {

class CreditLedger;

class UpgradeCost : public engine::Component {
public:
    static constexpr int kPricePerLevel = 3000;

    engine::Credit m_nextUpgrade1Cost = 0;  // 0 at the idle track's maximum
    engine::Credit m_nextUpgrade2Cost = 0;  // 0 at the quest track's maximum
    int maxUpgrade1 = 0;                    // scene data: idle levels below this have a next level
    int maxUpgrade2 = 0;                    // scene data: the same for the quest track
    std::string nextUpgrade1Cost;           // plain decimal text of the price
    std::string nextUpgrade2Cost;
    CreditLedger* thisBase = nullptr;
    int lastUpgrade1CheckVal = 0;
    int lastUpgrade2CheckVal = 0;

    void OnCreate() override;

    void SetAllNextData();
    void SetNextUpgrade1();
    void SetNextUpgrade2();
    // index x 3000, in 32-bit arithmetic (wrapping like the original int product).
    static engine::Credit GetUpgrade1Value(int index);
    static engine::Credit GetUpgrade2Value(int index) { return GetUpgrade1Value(index); }
    int OnCheckForUpdateUpgrade1(bool isForced);
    int OnCheckForUpdateUpgrade2(bool isForced);

    // Buys the track's next level when its check reads 1 and the credits cover the price: the
    // level goes up, the next prices follow, and the price is spent through SetCredit, whose
    // flush carries the new level too (a kill never spends without the level). Returns the
    // price paid, or nothing when the purchase was refused.
    std::optional<engine::Credit> BuyUpgrade1() { return Buy(1); }
    std::optional<engine::Credit> BuyUpgrade2() { return Buy(2); }

private:
    std::optional<engine::Credit> Buy(int track);
    int Check(int& last, const engine::Credit& price, bool isForced) const;
};

} // namespace game
