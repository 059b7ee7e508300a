#include "engine/services/ad_network.h"

#include "engine/core/log.h"

#include <algorithm>

namespace engine {

namespace {
// A video started before a Reset must not report into the next session.
unsigned long long sessionId = 1;
} // namespace

void AdNetwork::AddListener(AdListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void AdNetwork::RemoveListener(AdListener* listener) {
    // Nulled rather than erased: Pump may be walking the list.
    for (AdListener*& l : listeners_)
        if (l == listener) l = nullptr;
}

void AdNetwork::Initialize(const std::string& gameId, bool testMode) {
    ++initializeCalls_;
    gameId_ = gameId;
    testMode_ = testMode;
    if (!initialized_) initPending_ = true;
    Log::Info(std::string("ads: initialising the local ad network") + (testMode ? " in test mode" : ""));
}

void AdNetwork::Queue(std::function<void(AdListener&)> note) { pending_.push_back(std::move(note)); }

void AdNetwork::Show(const std::string& placementId) {
    shown_.push_back(placementId);
    Queue([placementId](AdListener& l) { l.OnAdStarted(placementId); });
    if (player_ && playback_ && !playing_) {
        playing_ = true;
        const unsigned long long session = sessionId;
        player_->Play(placementId, [placementId, session](ShowResult result) {
            if (session != sessionId) return;
            playing_ = false;
            Queue([placementId, result](AdListener& l) { l.OnAdFinished(placementId, result); });
        });
        return;
    }
    // No player (headless), or one video already on screen: this one takes no time.
    Queue([placementId](AdListener& l) { l.OnAdFinished(placementId, ShowResult::Finished); });
}

void AdNetwork::ShowBanner(const std::string& placementId) {
    if (!initialized_) {
        Queue([](AdListener& l) { l.OnAdError("banner asked for before the ad network was initialised"); });
        return;
    }
    bannerPlacement_ = placementId;
}

void AdNetwork::SetVideoPlayer(AdVideoPlayer* player) {
    if (player_ && player != player_ && playing_) {
        // The player went away with a video on screen: that video failed to finish.
        playing_ = false;
        ++sessionId;
        Queue([](AdListener& l) { l.OnAdFinished(kRewardedPlacement, ShowResult::Failed); });
    }
    player_ = player;
}

void AdNetwork::Pump() {
    if (initPending_) {
        initPending_ = false;
        initialized_ = true;
        Queue([](AdListener& l) { l.OnAdReady(kRewardedPlacement); });
    }
    if (pending_.empty()) return;
    // Notifications raised while delivering wait for the next Pump.
    std::vector<std::function<void(AdListener&)>> notes;
    notes.swap(pending_);
    for (auto& note : notes) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (AdListener* l = listeners_[i]) note(*l);
    }
    std::erase(listeners_, nullptr);
}

void AdNetwork::Reset() {
    ++sessionId;
    listeners_.clear();
    pending_.clear();
    shown_.clear();
    gameId_.clear();
    bannerPlacement_.clear();
    bannerPosition_ = BannerPosition::BottomCenter;
    player_ = nullptr;
    initializeCalls_ = 0;
    initialized_ = initPending_ = testMode_ = playing_ = false;
}

} // namespace engine
