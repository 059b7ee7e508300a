/*
 * Shows one stat report at a time on a floating panel. SetRewardBase fills the two lines, puts the
 * panel back at its start position at full opacity and hands over to StartDrift, whose move and
 * fade run side by side until the fade's callback hides the panel. While a video plays, OnUpdate
 * holds the panel at its start, then sets it drifting again. The start position and the canvas
 * group are read in OnCreate, so reports rely on it having run first.
 */
#include "game/economy/reward_notifier.h"

#include "engine/render/particle_system.h"
#include "engine/services/ad_network.h"
#include "engine/tween/tween.h"
#include "game/core/event_broker.h"

#include <cmath>
#include <sstream>

namespace game {

void RewardNotifier::OnCreate() {
    Register(this);
    if (rewardNotifBase) {
        initRewardNotifBasePos = rewardNotifBase->anchoredPosition;
        thisGroup = rewardNotifBase->GetComponent<engine::CanvasGroup>();
        rewardNotifBase->gameObject().SetActive(false);
    }
    EventBroker::Act_DayCountUp.Add(this, &RewardNotifier::OnDayCountUp);
}

std::string RewardNotifier::RewardText(float reward) {
    if (reward == 0.0f) return "--";
    // The default text of a float: shortest form that reads back (0.03 x 100 gives 3).
    std::ostringstream number;
    // Seven significant digits, with trailing zeros dropped by the stream's default format: 0.2
    // gives "+20 %". The sign is written separately, hence the fabs.
    number.precision(7);
    number << std::fabs(reward * 100.0f);
    std::string text = reward > 0 ? "+" : "-";
    text += number.str();
    text += " %";
    return text;
}

engine::Color RewardNotifier::RewardColor(float reward) {
    if (reward == 0.0f) return {0.5f, 0.5f, 0.5f, 1};
    return reward > 0 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
}

void RewardNotifier::SetLine(engine::Text* line, float reward) {
    if (!line) return;
    line->SetText(RewardText(reward));
    line->color = RewardColor(reward);
}

void RewardNotifier::PlayParticle(int _particleId) {
    if (_particleId == 1 && heartParticle2) heartParticle2->Play();
    else if (_particleId == 0 && angryParticle2) angryParticle2->Play();
}

void RewardNotifier::SetRewardBase(int creditMultiplier, float friendReward, float loveReward, int particleId) {
    PlayParticle(particleId);
    if (rewardNotifBase) {
        rewardNotifBase->anchoredPosition = initRewardNotifBasePos;
        rewardNotifBase->gameObject().SetActive(true);
    }
    if (thisGroup) thisGroup->alpha = 1.0f;
    // Not shown on the panel: it only adds to the running total that OnDayCountUp sets back to 0.
    creditBonus += creditMultiplier;
    SetLine(friendText, friendReward);
    SetLine(loveText, loveReward);
    StartDrift();
}

void RewardNotifier::StartDrift() {
    // A report that arrives while the last one is still fading replaces it: the old fade must
    // not hide the new report when it ends.
    engine::Tweens::Kill(driftTween);
    engine::Tweens::Kill(fadeTween);
    if (rewardNotifBase) driftTween = engine::Tweens::MoveAnchored(rewardNotifBase, {0, 0}, kDriftSeconds);
    if (thisGroup) fadeTween = engine::Tweens::Fade(thisGroup, 0.0f, kDriftSeconds, [this] { NotifierComplete(); });
}

void RewardNotifier::OnUpdate() {
    // A report made while a video covers the screen waits, whole, until the video is gone.
    const bool shown = rewardNotifBase && rewardNotifBase->gameObject().ActiveSelf();
    if (shown && engine::AdNetwork::VideoPlaying()) {
        // Repeated on each frame of the video, so a report made in the middle of it, whose drift
        // SetRewardBase has just started, is caught at the next update.
        engine::Tweens::Kill(driftTween);
        engine::Tweens::Kill(fadeTween);
        rewardNotifBase->anchoredPosition = initRewardNotifBasePos;
        if (thisGroup) thisGroup->alpha = 1.0f;
        heldUnderVideo_ = true;
    } else if (heldUnderVideo_) {
        heldUnderVideo_ = false;
        // The drift starts over, so the report gets its full 4 s after the video, however much had
        // already run.
        if (shown) StartDrift();
    }
}

void RewardNotifier::NotifierComplete() {
    if (rewardNotifBase) rewardNotifBase->gameObject().SetActive(false);
}

} // namespace game
