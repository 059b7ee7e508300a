/*
 * Drives the reputation pop-up and the reward of its video. Opening it enables or disables the ad
 * button by whether an ad is ready; pressing that button asks for the video and closes the screen.
 * The reward arrives separately through OnFakeNewsAdComplete, which changes the saved stats and
 * announces the change, and does not need the screen to be open.
 */
#include "game/economy/reputation_upgrade_screen.h"

#include "game/core/credit_ledger.h"
#include "game/core/global_class.h"
#include "game/economy/reward_notifier.h"
#include "game/persistence/local_data_manager.h"
#include "game/services/ads_manager.h"
#include "game/ui/button_tint.h"
#include "game/ui/day_overlay.h"
#include "game/world/tap_feedback.h"

namespace game {

// Interaction and tint change together so that a disabled button also looks disabled. A null
// button is accepted, so a scene may leave one out.
void SetButtonStatus(engine::Button* button, bool status) {
    if (!button) return;
    button->interactable = status;
    ButtonTint::Apply(*button, status ? GlobalClass::enableColor : GlobalClass::disableColor);
}

void ReputationUpgradeScreen::OnCreate() {
    engine::SingleInstance<ReputationUpgradeScreen>::Register(this);
    engine::SingleInstance<FakeNewsAdListener>::Register(this);
    ScreenBase::OnCreate();
    m_currBase = CreditLedger::Instance();
    if (incUpgrade4) {
        std::vector<engine::Text*> labels;
        incUpgrade4->gameObject().GetComponentsInChildren<engine::Text>(labels, true);
        // The first label found under the button serves as its cost text; a button without labels
        // leaves it null.
        upgrade4CostText = labels.empty() ? nullptr : labels.front();
    }
}

void ReputationUpgradeScreen::InitScreen() {
    ScreenBase::InitScreen(false);
    RefreshUpgradesData();
    OnScreenLoadComplete();
}

void ReputationUpgradeScreen::RefreshUpgradesData() {
    AdsManager* ads = AdsManager::Instance();
    // Readiness is read at this moment only, so the button keeps its state until the next refresh.
    // Without an ads manager it is disabled.
    SetUpgrade5Button(ads && ads->IsAdReady());
}

void ReputationUpgradeScreen::SetUpgrade4Button(bool status) { SetButtonStatus(incUpgrade4, status); }
void ReputationUpgradeScreen::SetUpgrade5Button(bool status) { SetButtonStatus(incUpgrade5, status); }

void ReputationUpgradeScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    TapFeedback::ButtonClick();
    if (_button == incUpgrade4) {
        TapFeedback::ButtonClick();
        RefreshUpgradesData();
    } else if (_button == incUpgrade5) {
        TapFeedback::ButtonClick();
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideo("FakeNews");
        ExitScreen();
    } else if (_button->Name() == "Close") {
        ExitScreen();
    }
}

void ReputationUpgradeScreen::ExitScreen() {
    ScreenBase::ExitScreen();
    if (DayOverlay* day = DayOverlay::Instance()) day->gameplay.ShowButton();
}

void ReputationUpgradeScreen::OnFakeNewsAdComplete() {
    // One shift moves all three stats, friend zone down and love and style up, and they are all
    // set before the single SaveStats call so that it stores them together.
    LocalDataManager::SetCurrFriendZone(LocalDataManager::CurrFriendZone() - kFakeNewsShift);
    LocalDataManager::SetCurrLove(LocalDataManager::CurrLove() + kFakeNewsShift);
    LocalDataManager::SetCurrStyle(LocalDataManager::CurrStyle() + kFakeNewsShift);
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveStats();
    if (RewardNotifier* notifier = RewardNotifier::Instance())
        notifier->SetRewardBase(-1, -kFakeNewsShift, kFakeNewsShift, -1);  // friend went down: shown with its minus
}

} // namespace game
