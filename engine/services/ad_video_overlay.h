// engine/services/ad_video_overlay.h — the local ad network's video player for the window: a
// full-screen overlay that "plays" for a few seconds (a progress bar, a countdown, a ball
// bouncing on a little stage) and can be skipped. It covers and blocks the game while it runs.
// The content layer builds its look and sets the fields; the overlay hides its content root
// when created and installs itself as the network's player.
#pragma once
#include "engine/core/component.h"
#include "engine/services/ad_network.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class Image;
class RectTransform;
class Text;

class AdVideoOverlay : public Component, public AdVideoPlayer {
public:
    static constexpr float kSeconds = 3.0f;
    static constexpr float kBounceHeight = 40.0f;  // canvas units

    GameObject* contentRoot = nullptr;  // shown while a video plays
    Image* progressFill = nullptr;      // filled 0..1 over the video
    Text* countdown = nullptr;          // "Ends in 3 s"
    Button* skipButton = nullptr;
    RectTransform* ball = nullptr;      // bounces while the video plays

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Play(const std::string& placementId, std::function<void(ShowResult)> done) override;

    bool Playing() const { return static_cast<bool>(done_); }
    float Elapsed() const { return elapsed_; }
    // Ends the video as the skip button does.
    void Skip() { End(ShowResult::Skipped); }

private:
    void End(ShowResult result);
    void Draw();
    std::function<void(ShowResult)> done_;
    float elapsed_ = 0.0f;
    float ballBaseY_ = 0.0f;
    int shownSecond_ = -1;
};

} // namespace engine
