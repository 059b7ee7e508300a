/*
 * Drags the rattle with the finger and counts its crossings from side to side of an engaged point.
 * Each update moves the rattle, then looks for a point or counts swings around the one it has, and
 * last runs the cry countdown and the time bar. The level decides which points are pending, while
 * this class holds the engagement and its counts, which OnRelease clears together. A play ends at
 * once when the level reports no point left, or by a delayed call when time runs out.
 */
#include "game/minigames/shaking_toy/shake_toy_minigame.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/input/touch_script.h"
#include "game/minigames/day_links.h"
#include "game/minigames/shaking_toy/shake_toy_level.h"
#include "game/minigames/shaking_toy/shake_toy_screen.h"
#include "game/world/audio_manager.h"

namespace game {

void ShakeToyMiniGame::OnStart() {
    MinigameBase::OnStart();
    shakeToyScreen = dynamic_cast<ShakeToyMiniGameScreen*>(thisScreen);
    for (ShakeToyLevel* level : levelArray) level->Init(this);
}

void ShakeToyMiniGame::OnSelect() {
    // currLevel is set only past this guard and OnUpdate returns without it, which is why
    // shakerTrans is used there unchecked.
    if (levelArray.empty() || !shakerTrans) return;
    currLevel = levelArray[size_t(engine::Random::Range(0, int(levelArray.size())))];
    initShakerPos = currLevel->OnSelected(shakerTrans);
    isShakerSelected = false;
    OnRelease();
    MinigameBase::OnSelect();
    if (shakeToyScreen) shakeToyScreen->UpdateTimerImage(startPercent);
    nextCheckTime = kFirstCrySeconds;
    EnterPlay(currLevel->locIndex, currLevel->locPos, currLevel->actorPos, currLevel->levelAnimState, shakeToyScreen,
              currLevel->camPos);
}

void ShakeToyMiniGame::PlayRattle() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayRattleSound();
}

void ShakeToyMiniGame::OnRelease() {
    left = 0;
    right = 0;
    closestPoint = glm::vec3(0.0f);
    isleft = false;
}

void ShakeToyMiniGame::OnUpdate() {
    if (!isActive || !currLevel) return;
    // The touch only starts the drag. The flag then keeps the rattle following even when the
    // finger outruns its collider, until the pointer is released.
    if (TouchScript::TouchingObject == &shakerTrans->gameObject()) isShakerSelected = true;
    if (isShakerSelected) {
        glm::vec3 p = shakerTrans->Position();
        if (engine::Camera* cam = engine::Camera::Main())
            p = cam->ScreenToWorldPoint({engine::Input::PointerPosition(), zAdjust});
        // Only x and y follow the finger; z stays at the start value, so the rattle doesn't drift
        // in depth.
        shakerTrans->SetPosition({p.x, p.y, initShakerPos.z});
        const glm::vec3 flat{p.x, p.y, 0.0f};
        // The zero vector means no point is engaged. A point found here starts counting on the
        // next update, and the search uses the level's closeDist while the staying test below uses
        // this class's own.
        if (closestPoint == glm::vec3(0.0f)) {
            if (!isTutorialPlayed && shakeToyScreen && !shakeToyScreen->StepTwoShown()) shakeToyScreen->ShowStepTwo();
            const glm::vec3 q = currLevel->GetClosePoint(flat);
            closestPoint = {q.x, q.y, 0.0f};
        } else if (glm::distance(flat, closestPoint) < closeDist) {
            const float dx = p.x - closestPoint.x;
            // isleft makes the sides alternate, so jitter on one side counts once. Left, right,
            // left gives left = 2 and right = 1; a start on the right counts nothing until a left
            // swing has come. The fifth left swing completes the point with right at 4.
            if (dx < 0 && !isleft) {
                left += 1;
                isleft = true;
                PlayRattle();
            } else if (dx > 0 && left >= 1 && isleft) {
                right += 1;
                isleft = false;
                PlayRattle();
            }
            if (left >= kLeftSwingsPerPoint) {
                if (!isTutorialPlayed) {
                    isTutorialPlayed = true;
                    if (shakeToyScreen) shakeToyScreen->HideTutorial();
                }
                if (currLevel->DisablePoint()) {
                    isActive = false;
                    CalculateResult();
                }
                nextCheckTime = kNextCrySeconds;
                day_links::BabyEmotion(EmotionType::Happy, false, 2);
                // Clears the counts and the engagement, so the next update searches again among
                // the points still pending.
                OnRelease();
            }
        } else {
            // Straying outside the radius loses partial progress: after four left swings the point
            // starts again from zero.
            OnRelease();
            engine::Log::Info("closest point null");
        }
        // Checked after the counting, so a swing finished in the release frame still counts.
        if (engine::Input::PointerReleased()) {
            OnRelease();
            engine::Log::Info("closest point null");
            isShakerSelected = false;
            shakerTrans->SetPosition(initShakerPos);
        }
    }
    // The baby cries once when this runs out; the value then stays at or below zero and the
    // countdown rests until another point is completed.
    if (nextCheckTime > 0) {
        nextCheckTime -= engine::Time::DeltaTime();
        if (nextCheckTime <= 0) day_links::BabyEmotion(EmotionType::Cry, false, 2);
    }
    startPercent -= kTimeRate * engine::Time::DeltaTime();
    if (shakeToyScreen) shakeToyScreen->UpdateTimerImage(startPercent);
    // A play just completed above has shown its result already.
    if (isActive && startPercent < 0) {
        isActive = false;
        CallLater("ShowResult", 0.5f, [this] { ShowResult(); });
    }
}

void ShakeToyMiniGame::CalculateResult() {
    MinigameBase::CalculateResult();
    ShowResult();
}

void ShakeToyMiniGame::ShowResult() {
    if (!currLevel) return;
    PresentResult(ShakeVerdict(currLevel->completedNum, currLevel->GetTotalLength()),
                  std::to_string(currLevel->completedNum) + " Rattles Complete");
}

void ShakeToyMiniGame::OnCloseResult() {
    MinigameBase::OnCloseResult();
    day_links::ReleaseCamera();
    OnMiniGameEnd();
    if (currLevel) currLevel->Reset();
}

} // namespace game
