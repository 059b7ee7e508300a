// game/economy/welcome_back_screen.h — the pop-up that greets a returning player with what the
// daycare earned while they were away: the offline line, the bonus line and the total. "Close"
// takes the total once, the video button three times (the ad layer completes the request inside
// the press), the back key closes it and takes nothing. One opening pays at most once.
#pragma once
#include "engine/core/credit.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/services/ad_listeners.h"
#include "game/ui/screen_base.h"

#include <string>

namespace game {

class WelcomeBackScreen : public ScreenBase, public engine::SingleInstance<WelcomeBackScreen>, public WelcomeAdListener {
public:
    using engine::SingleInstance<WelcomeBackScreen>::Instance;
    using engine::SingleInstance<WelcomeBackScreen>::HasInstance;

    engine::Button* watchVideo = nullptr;     // scene data
    engine::Text* offlineAmount = nullptr;    // scene data: the offline line
    engine::Text* bonusAmount = nullptr;      // scene data: the bonus line
    engine::Text* totalAmount = nullptr;      // scene data: the total in short form
    engine::Credit m_offlineCredits = 0;

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void UpdateCreditText(const engine::Credit& _addAmount, const std::string& _offline, const std::string& _bonus);
    // Pays the amount (three times with isAds) and closes. A second call while the screen is
    // closing pays nothing more.
    void ExitScreen(bool isAds) override;
    // Closes without paying, at the end of the frame.
    void ExitScreen() override;
    void UpdateLoop() override;
    void ButtonClick(engine::Button* _button) override;

    // True from the payout (or the back key) until the screen opens again.
    bool Settled() const { return settled_; }

private:
    engine::Routine DelayedExitScreen();
    bool settled_ = false;
};

} // namespace game
