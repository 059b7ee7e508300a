// engine/services/ad_network.h — the local ad network. A desktop has no ad SDK, so this layer
// keeps an SDK's shape (a listener, initialise, ready, show a placement, finished reports, a
// banner) and records what it was asked, for tests and tools. Relies on nothing but the log.
//
// Timing, as a real SDK behaves: every notification reaches the listeners at the next Pump (a
// frame system), never inside the call that caused it. A shown placement plays on the video
// player when one is installed and playback is on (the window: a short overlay the player may
// skip); otherwise (headless) it finishes at once and its report waits for the next Pump.
// Main thread only.
//
//   AdNetwork::AddListener(this);
//   AdNetwork::Initialize("1234567", /*testMode*/ true);   // initialised at the next Pump
//   AdNetwork::Show("rewardedVideo");                      // OnAdFinished(..., Finished) later
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { BottomCenter, TopCenter };

// The SDK's notifications. A listener removes itself before it dies.
class AdListener {
public:
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStarted(const std::string& placementId) = 0;
    virtual void OnAdFinished(const std::string& placementId, ShowResult result) = 0;

protected:
    ~AdListener() = default;
};

// Plays a video for a placement; calls `done` exactly once, when it ends or is skipped.
class AdVideoPlayer {
public:
    virtual void Play(const std::string& placementId, std::function<void(ShowResult)> done) = 0;

protected:
    ~AdVideoPlayer() = default;
};

class AdNetwork {
public:
    // The placement every rewarded request shows.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    static void AddListener(AdListener* listener);
    static void RemoveListener(AdListener* listener);

    // Initialised at the next Pump, which also reports the rewarded placement as ready.
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized() { return initialized_; }
    static bool InitializeCalled() { return initializeCalls_ > 0; }
    static bool TestMode() { return testMode_; }
    static const std::string& GameId() { return gameId_; }
    // Local videos never run out.
    static bool IsReady(const std::string& placementId) { return !placementId.empty(); }

    // Reports started, then finished (on the player, or at once when there is none).
    static void Show(const std::string& placementId);
    static const std::vector<std::string>& ShownPlacements() { return shown_; }
    // True while the player shows a video.
    static bool VideoPlaying() { return playing_; }

    static void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    static void ShowBanner(const std::string& placementId);
    static bool BannerShown() { return !bannerPlacement_.empty(); }
    static const std::string& BannerPlacement() { return bannerPlacement_; }
    static BannerPosition GetBannerPosition() { return bannerPosition_; }

    // The window installs a player and turns playback on; headless leaves both off.
    static void SetVideoPlayer(AdVideoPlayer* player);
    static AdVideoPlayer* VideoPlayer() { return player_; }
    static void SetVideoPlayback(bool on) { playback_ = on; }
    static bool VideoPlayback() { return playback_; }

    // Delivers the notifications queued since the last Pump, in order.
    static void Pump();

    // Back to a fresh process (tests); keeps the playback switch of the backend.
    static void Reset();

private:
    static void Queue(std::function<void(AdListener&)> note);

    static inline std::vector<AdListener*> listeners_;
    static inline std::vector<std::function<void(AdListener&)>> pending_;
    static inline std::vector<std::string> shown_;
    static inline std::string gameId_;
    static inline std::string bannerPlacement_;
    static inline BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    static inline AdVideoPlayer* player_ = nullptr;
    static inline int initializeCalls_ = 0;
    static inline bool initialized_ = false;
    static inline bool initPending_ = false;
    static inline bool testMode_ = false;
    static inline bool playing_ = false;
    static inline bool playback_ = false;
};

} // namespace engine
