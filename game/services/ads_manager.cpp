/*
 * Requests rewarded videos and passes their outcome to the game by placement name. ShowRewardVideo
 * stores the name in currPlacementId; OnAdsDidFinish and OnAdFinished hand it to Route and then
 * clear it. Both also share musicHeldForVideo_, which decides which of them brings the music back.
 */
#include "game/services/ads_manager.h"

#include "engine/core/log.h"
#include "game/core/credit_ledger.h"
#include "game/core/global_class.h"
#include "game/services/ad_listeners.h"
#include "game/world/audio_manager.h"

namespace game {

using engine::AdNetwork;
using engine::Log;

void AdsManager::OnStart() {
    Register(this);
    // Listening starts before Initialize, so events raised during initialization already reach
    // this object.
    AdNetwork::AddListener(this);
    AdNetwork::Initialize(gameId, GlobalClass::isDebug);
}

// Leaves the network's listener list, which would otherwise still name a destroyed object.
void AdsManager::OnDestroy() { AdNetwork::RemoveListener(this); }

void AdsManager::ShowRewardVideo(const std::string& _callSource) {
    // Stored before Show, because the callbacks compare and route by this name.
    currPlacementId = _callSource;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicForAd(false);
    AdNetwork::Show(AdNetwork::kRewardedPlacement);
    OnAdsDidFinish("success", "", 0);
}

void AdsManager::OnAdsDidFinish(const std::string& status, const std::string& argString, int /*doubledMoney*/) {
    // With a video on screen the music waits for its end (OnAdFinished).
    musicHeldForVideo_ = AdNetwork::VideoPlaying();
    if (!musicHeldForVideo_)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMuteBG();
    const bool isAds = status == "success";
    if (isAds) Log::Info("Ad video completed for placement : " + currPlacementId);
    Log::Info(argString);
    if (!currPlacementId.empty()) Route(isAds);
    currPlacementId.clear();
}

// A name that matches no branch, or a screen that does not exist at the moment, is silently
// ignored.
void AdsManager::Route(bool isAds) {
    if (currPlacementId == "LevelUp") {
        if (CreditLedger* gpm = CreditLedger::Instance()) gpm->OnLevelUpClose(isAds);
    } else if (currPlacementId == "welcome") {
        if (WelcomeAdListener* screen = WelcomeAdListener::Instance()) screen->ExitScreen(isAds);
    } else if (currPlacementId == "FakeNews") {
        // Rewarded whatever the outcome.
        if (FakeNewsAdListener* screen = FakeNewsAdListener::Instance()) screen->OnFakeNewsAdComplete();
    }
}

void AdsManager::OnAdReady(const std::string& placementId) {
    if (placementId == currPlacementId) AdNetwork::Show(placementId);
}

void AdsManager::OnAdFinished(const std::string& /*placementId*/, engine::ShowResult result) {
    bool isAds = false;
    switch (result) {
    case engine::ShowResult::Failed: Log::Warning("Video failed to show"); break;
    case engine::ShowResult::Skipped: Log::Info("Video Skipped by user"); break;
    case engine::ShowResult::Finished:
        Log::Info("Ad video completed for placement : " + currPlacementId);
        isAds = true;
        break;
    }
    // Failed and skipped videos are routed too, with false, so the waiting screen still gets its
    // answer. An empty name means the request was already routed, and nothing is handed out twice.
    if (!currPlacementId.empty()) Route(isAds);
    currPlacementId.clear();
    if (musicHeldForVideo_)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMuteBG();
    musicHeldForVideo_ = false;
}

engine::Routine AdsManager::ShowBannerWhenInitialized() {
    while (!AdNetwork::IsInitialized()) co_await engine::Seconds{kBannerPollSeconds};
    // The position is set before the banner is shown, so it first appears in place.
    AdNetwork::SetBannerPosition(engine::BannerPosition::BottomCenter);
    AdNetwork::ShowBanner(surfacingId);
}

} // namespace game
