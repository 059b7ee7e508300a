// game/economy/reputation_upgrade_screen.h — the reputation pop-up opened from the day screen.
// Its main action, "FakeNews", is a rewarded video that lowers the friend stat by 0.2, raises
// love and style by 0.2 (each kept within 0..1), saves them and shows the change on the reward
// notifier; the screen closes right after the request.
#pragma once
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/services/ad_listeners.h"
#include "game/ui/screen_base.h"

namespace game {

class CreditLedger;

class ReputationUpgradeScreen : public ScreenBase, public engine::SingleInstance<ReputationUpgradeScreen>, public FakeNewsAdListener {
public:
    using engine::SingleInstance<ReputationUpgradeScreen>::Instance;
    using engine::SingleInstance<ReputationUpgradeScreen>::HasInstance;

    static constexpr float kFakeNewsShift = 0.2f;

    bool isTimerRunning = false;
    engine::Button* incUpgrade4 = nullptr;     // scene data: the refresh button
    engine::Button* incUpgrade5 = nullptr;     // scene data: the "FakeNews" video button
    engine::Text* upgrade4CostText = nullptr;  // the first label below incUpgrade4
    CreditLedger* m_currBase = nullptr;

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void ButtonClick(engine::Button* _button) override;

    void RefreshUpgradesData();
    void SetUpgrade4Button(bool status);
    void SetUpgrade5Button(bool status);
    // The "FakeNews" reward; the ad layer calls it inside the request.
    void OnFakeNewsAdComplete() override;
};

// Enables or disables a button and tints it with the enable or disable colour.
void SetButtonStatus(engine::Button* button, bool status);

} // namespace game
