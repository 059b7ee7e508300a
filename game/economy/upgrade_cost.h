// game/economy/upgrade_cost.h — prices of the two upgrade tracks. For now it only tracks which
// levels its next prices follow and when it was asked to re-check affordability; the prices
// themselves come with the upgrades work.
#pragma once
#include "engine/core/component.h"

namespace game {

class UpgradeCost : public engine::Component {
public:
    int nextIdleLevel = 0;
    int nextQuestLevel = 0;
    int checks = 0;  // affordability re-evaluations asked for

    void SetAllNextData();
    void OnCheckForUpdateUpgrade1(bool /*isForced*/) { ++checks; }
    void OnCheckForUpdateUpgrade2(bool /*isForced*/) { ++checks; }
};

} // namespace game
