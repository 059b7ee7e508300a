/*
 * Offers the credits earned while away and settles each opening once: InitScreen clears settled_,
 * and a payout or the back key sets it. UpdateCreditText must deliver the amount before a payout,
 * as ExitScreen(bool) pays from the stored m_offlineCredits. That overload records the payout,
 * credits the ledger and passes on to ExitScreen(), which closes through a routine at the end of
 * the frame.
 */
#include "game/economy/welcome_back_screen.h"

#include "engine/core/input.h"
#include "game/core/credit_ledger.h"
#include "game/core/global_class.h"
#include "game/core/number_handler.h"
#include "game/economy/offline_earnings.h"
#include "game/input/touch_script.h"
#include "game/services/ads_manager.h"
#include "game/world/tap_feedback.h"

namespace game {

void WelcomeBackScreen::OnCreate() {
    ScreenBase::OnCreate();
    // Registered twice, under the screen's own type and as the ad listener; the calls are
    // qualified to say which Register is meant.
    engine::SingleInstance<WelcomeBackScreen>::Register(this);
    engine::SingleInstance<WelcomeAdListener>::Register(this);
}

void WelcomeBackScreen::InitScreen() {
    settled_ = false;
    // The video button hides for the rest of an opening once pressed; a new opening offers it again.
    if (watchVideo) watchVideo->gameObject().SetActive(true);
    TouchScript::isPopupPresent = true;
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void WelcomeBackScreen::UpdateCreditText(const engine::Credit& _addAmount, const std::string& _offline,
                                         const std::string& _bonus) {
    m_offlineCredits = _addAmount;
    if (offlineAmount) offlineAmount->SetText(_offline);
    if (bonusAmount) bonusAmount->SetText(_bonus);
    if (totalAmount) totalAmount->SetText(NumberHandler::GetString(_addAmount));
}

void WelcomeBackScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    TapFeedback::ButtonClick();
    if (_button == watchVideo) {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardVideo("welcome");
        _button->gameObject().SetActive(false);
    } else if (_button->Name() == "Close") {
        ExitScreen(false);
    }
}

void WelcomeBackScreen::ExitScreen(bool isAds) {
    if (settled_) return;
    // Set before anything is paid, so another call during the closing frame returns at the test
    // above.
    settled_ = true;
    engine::Credit amount = m_offlineCredits;
    // A stored 500 pays 1500 after the video and 500 through "Close".
    if (isAds) amount *= 3;
    // The payout's time reaches the store in the same flush as the credits.
    if (OfflineEarnings* offline = OfflineEarnings::Instance()) offline->RecordPayout();
    if (CreditLedger* gpm = CreditLedger::Instance()) gpm->SetCredit(amount, true);
    if (WelcomeBackScreen* self = Instance()) self->ExitScreen();
}

void WelcomeBackScreen::ExitScreen() { StartRoutine(DelayedExitScreen()); }

engine::Routine WelcomeBackScreen::DelayedExitScreen() {
    // The pop-up flag stays raised until the frame ends, so code reading it later in the closing
    // frame still sees a pop-up.
    co_await GlobalClass::update_EOF;
    TouchScript::isPopupPresent = false;
    ScreenBase::ExitScreen();
}

void WelcomeBackScreen::UpdateLoop() {
    // Once settled, the back key is ignored; otherwise a payout could be followed by a decline
    // while the screen is still closing.
    if (!engine::Input::BackKeyPressed() || settled_) return;
    // Declined: this absence is settled with nothing paid, so it is not offered again.
    settled_ = true;
    if (OfflineEarnings* offline = OfflineEarnings::Instance()) offline->RecordDeclined();
    ExitScreen();
}

} // namespace game
