/*
 * Acts as the ad network's video player with a timed overlay. Play stores the completion callback,
 * OnUpdate advances the clock and redraws, and End hides the content and reports the result. The
 * stored callback doubles as the playing flag, so while it is empty, updates and skips do nothing.
 */
#include "engine/services/ad_video_overlay.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

void AdVideoOverlay::OnCreate() {
    if (contentRoot) contentRoot->SetActive(false);
    if (ball) ballBaseY_ = ball->anchoredPosition.y;
    if (skipButton) skipButton->onClick.Add(this, [this](Button*) { Skip(); });
    AdNetwork::SetVideoPlayer(this);
}

void AdVideoOverlay::OnDestroy() {
    if (AdNetwork::VideoPlayer() == this) AdNetwork::SetVideoPlayer(nullptr);
}

void AdVideoOverlay::Play(const std::string& /*placementId*/, std::function<void(ShowResult)> done) {
    done_ = std::move(done);
    elapsed_ = 0.0f;
    // -1 matches no countdown value, so the first Draw sets the text even if the last video
    // stopped on the same second.
    shownSecond_ = -1;
    if (contentRoot) contentRoot->SetActive(true);
    Draw();
}

void AdVideoOverlay::OnUpdate() {
    if (!done_) return;
    elapsed_ += Time::DeltaTime();
    if (elapsed_ >= kSeconds) {
        End(ShowResult::Finished);
        return;
    }
    Draw();
}

void AdVideoOverlay::Draw() {
    const float t = elapsed_ / kSeconds;
    if (progressFill) progressFill->fillAmount = t > 1.0f ? 1.0f : t;
    // The 1e-4 keeps rounding error in the summed frame times from lifting the count: with 1.00001
    // s left it shows 1, not 2.
    const int left = int(std::ceil(kSeconds - elapsed_ - 1e-4f));
    if (countdown && left != shownSecond_) countdown->SetText("Ends in " + std::to_string(left) + " s");
    shownSecond_ = left;
    // Two bounces a second.
    if (ball) ball->anchoredPosition.y = ballBaseY_ + kBounceHeight * std::fabs(std::sin(elapsed_ * 6.2831853f));
}

void AdVideoOverlay::End(ShowResult result) {
    if (!done_) return;
    // Moved out before the call, so the callback already finds the overlay idle and a Play made
    // from inside it keeps its own callback.
    auto done = std::move(done_);
    done_ = nullptr;
    if (contentRoot) contentRoot->SetActive(false);
    done(result);
}

} // namespace engine
