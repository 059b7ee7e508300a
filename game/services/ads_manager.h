// game/services/ads_manager.h — the one link between the game and the ad network: initialises
// it when first started, offers rewarded videos on behalf of screens and routes each reward by
// the call source the screen passed ("LevelUp", "welcome", "FakeNews"; any other pays nothing).
// A request completes inside ShowRewardVideo, whatever then happens to the video; the network's
// later report is logged and normally finds nothing left to route.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/services/ad_network.h"

#include <string>

namespace game {

class AdsManager : public engine::Component, public engine::SingleInstance<AdsManager>, public engine::AdListener {
public:
    static constexpr float kBannerPollSeconds = 0.5f;

    std::string gameId;                           // deployment setting
    std::string currPlacementId;                  // the call source under way; empty when none
    std::string surfacingId = "bannerPlacement";  // the banner placement

    void OnStart() override;
    void OnDestroy() override;

    bool IsAdReady() const { return true; }
    void ShowRewardVideo(const std::string& _callSource);
    // Completes the request under way; "success" means watched. doubledMoney is not used.
    void OnAdsDidFinish(const std::string& status, const std::string& argString, int doubledMoney);
    // Shows the banner at the bottom centre once the network is initialised. Nothing starts it.
    engine::Routine ShowBannerWhenInitialized();

    void OnAdReady(const std::string& placementId) override;
    void OnAdError(const std::string& /*message*/) override {}
    void OnAdStarted(const std::string& /*placementId*/) override {}
    void OnAdFinished(const std::string& placementId, engine::ShowResult result) override;

private:
    void Route(bool isAds);
    // The music is muted for a request. With no video on screen (headless) it comes back when the
    // request completes; with the overlay up it stays muted until the video ends.
    bool musicHeldForVideo_ = false;
};

} // namespace game
