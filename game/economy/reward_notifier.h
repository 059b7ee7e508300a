// game/economy/reward_notifier.h — the small floating panel that reports friend and love stat
// changes as percentages, drifts to the anchored origin and fades out over 4 s.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine { class ParticleSystem; }

#include <string>

namespace game {

class RewardNotifier : public engine::Component, public engine::SingleInstance<RewardNotifier> {
public:
    static constexpr float kDriftSeconds = 4.0f;

    engine::RectTransform* rewardNotifBase = nullptr;  // scene data; carries a canvas group
    engine::Text* friendText = nullptr;
    engine::Text* loveText = nullptr;
    engine::Text* styleText = nullptr;
    int creditBonus = 0;
    engine::CanvasGroup* thisGroup = nullptr;
    glm::vec2 initRewardNotifBasePos{0.0f};
    engine::ParticleSystem* heartParticle2 = nullptr;  // scene data: played for particle id 1
    engine::ParticleSystem* angryParticle2 = nullptr;  // scene data: played for particle id 0

    int GetDayCredit() const { return creditBonus; }
    void SetDayCredit(int v) { creditBonus = v; }

    void OnCreate() override;
    void OnDayCountUp() { creditBonus = 0; }
    void SetRewardBase(int creditMultiplier, float friendReward, float loveReward, int particleId);
    void PlayParticle(int _particleId);
    void NotifierComplete();
    void OnUpdate() override;

    // "+3 %", "-20 %" or "--"; the colour matches (green, red, grey).
    static std::string RewardText(float reward);
    static engine::Color RewardColor(float reward);

private:
    static void SetLine(engine::Text* line, float reward);
    void StartDrift();
    bool heldUnderVideo_ = false;  // a report waits, whole, while a video covers it
    engine::TweenId driftTween;  // the running report's move and fade
    engine::TweenId fadeTween;
};

} // namespace game
