/*
 * Lets the player drag a spoon, release it, and watch it travel to the mouth or past it. A spoon
 * goes through three states: dragged while isSpoonSelected is set, travelling while moveSpoon is
 * set, and waiting while the SetShakerPos call is pending. MoveSpoon decides hit or miss at
 * release and hands over to CheckCompleted on arrival, which counts the spoon and schedules its
 * return. The play ends when the level's spoons are used up or the time runs out.
 */
#include "game/minigames/spoon_feeding/spoon_feed_minigame.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/input/touch_script.h"
#include "game/minigames/day_links.h"
#include "game/minigames/spoon_feeding/spoon_feed_game_screen.h"
#include "game/minigames/spoon_feeding/spoon_feed_level.h"
#include "game/world/audio_manager.h"

namespace game {

// Takes the mouth's coordinate on the camera axis, so depth doesn't count and only the offset
// across the view does. On the z axis, a spoon at (1.0, 2.0, 5.0) and a mouth at (1.1, 2.0, 3.0)
// are 0.1 apart.
bool SpoonFeedMiniGame::IsHit(const glm::vec3& spoonPos, const glm::vec3& mouth, int axis) {
    const glm::vec3 endPos = WithAxisOf(spoonPos, CameraAxis(axis), mouth);
    return glm::distance(mouth, endPos) < kHitDistance;
}

void SpoonFeedMiniGame::OnStart() {
    MinigameBase::OnStart();
    spoonFeedScreen = dynamic_cast<SpoonFeedGameScreen*>(thisScreen);
    for (SpoonFeedLevel* level : levelArray) level->Init(this);
}

void SpoonFeedMiniGame::OnSelect() {
    if (levelArray.empty() || !spoonTrans) return;
    currLevel = levelArray[size_t(engine::Random::Range(0, int(levelArray.size())))];
    initSpoonPos = currLevel->OnSelected(spoonTrans);
    isSpoonSelected = false;
    moveSpoon = false;
    // A return still pending from an earlier play would otherwise pull the spoon out of the
    // player's hand.
    CancelCall("SetShakerPos");
    // Read after OnSelected, which has just cleared totalSpoons, so the full number is shown.
    if (spoonFeedScreen) spoonFeedScreen->SetFeeds(currLevel->maxSpoon - currLevel->totalSpoons);
    MinigameBase::OnSelect();
    EnterPlay(currLevel->locIndex, currLevel->locPos, currLevel->actorPos, currLevel->levelAnimState, spoonFeedScreen,
              currLevel->camPos);
}

void SpoonFeedMiniGame::OnUpdate() {
    if (!isActive || !currLevel) return;
    if (!moveSpoon && !isSpoonSelected && IsCallPending("SetShakerPos") && engine::Input::PointerPressed()) TakeSpoonEarly();
    if (TouchScript::TouchingObject == &spoonTrans->gameObject()) isSpoonSelected = true;
    if (isSpoonSelected && !moveSpoon) {
        glm::vec3 w = spoonTrans->Position();
        if (engine::Camera* cam = engine::Camera::Main())
            w = cam->ScreenToWorldPoint({engine::Input::PointerPosition(), zAdjust});
        // Holds the spoon at its start depth along the level's camera axis, whatever depth the
        // screen conversion gave.
        w = WithAxisOf(w, currLevel->currCamAxis, initSpoonPos);
        if (!isTutorialPlayed && spoonFeedScreen && !spoonFeedScreen->StepTwoShown()) spoonFeedScreen->ShowStepTwo();
        spoonTrans->SetPosition(w);
        if (engine::Input::PointerReleased()) {
            isSpoonSelected = false;
            // Blocks dragging and an early take until CheckCompleted clears it, so only one spoon
            // travels at a time.
            moveSpoon = true;
            StartRoutine(MoveSpoon());
        }
    }
    startPercent -= kTimeRate * engine::Time::DeltaTime();
    if (startPercent < 0) {
        isActive = false;
        // ShowResult reads the hits when it runs, so a spoon that lands within this half second
        // still counts.
        CallLater("ShowResult", 0.5f, [this] { ShowResult(); });
    }
}

engine::Routine SpoonFeedMiniGame::MoveSpoon() {
    if (!isTutorialPlayed) {
        isTutorialPlayed = true;
        if (spoonFeedScreen) spoonFeedScreen->HideTutorial();
    }
    const glm::vec3 mouth = currLevel->refObj ? currLevel->refObj->Position() : glm::vec3(0.0f);
    // The end point lies level with the mouth on the camera axis; on a miss the spoon goes there,
    // beside the mouth.
    glm::vec3 endPos = WithAxisOf(spoonTrans->Position(), currLevel->currCamAxis, mouth);
    const bool hit = glm::distance(mouth, endPos) < kHitDistance;
    if (hit) {
        spoonTrans->SetPosition(mouth);
        endPos = mouth;
    }
    // Stepping back gives the spoon a visible way in, even on a hit, where it has just been put at
    // the mouth itself.
    spoonTrans->SetPosition(spoonTrans->Position() - spoonTrans->Forward() * kPullBack);
    glm::vec3 toEnd = endPos - spoonTrans->Position();
    float d = glm::dot(toEnd, toEnd);
    // d is a squared distance and so is the limit, which saves a square root.
    while (d > kArrivedSqr) {
        toEnd = endPos - spoonTrans->Position();
        d = glm::dot(toEnd, toEnd);
        // The loop resumes once per physics step, hence the fixed time step. The test on d keeps a
        // zero vector out of normalize, which would divide by zero.
        if (d > 0) spoonTrans->SetPosition(spoonTrans->Position() + glm::normalize(toEnd) * kTravelSpeed * engine::Time::FixedDeltaTime());
        co_await engine::PhysicsStep{};
    }
    if (hit) {
        // Raised before CheckCompleted, because the last spoon shows the result from there and
        // must already be counted.
        currLevel->completedNum += 1;
        AudioManager::Play("spoon");
        CheckCompleted();
        day_links::BabyEmotion(EmotionType::Happy, false, 2);
    } else {
        CheckCompleted();
        day_links::BabyEmotion(EmotionType::Cry, false, 2);
    }
}

void SpoonFeedMiniGame::CheckCompleted() {
    currLevel->totalSpoons += 1;
    moveSpoon = false;
    CallLater("SetShakerPos", kSnapBackSeconds, [this] { SetShakerPos(); });
    if (spoonFeedScreen) spoonFeedScreen->SetFeeds(currLevel->maxSpoon - currLevel->totalSpoons);
    if (currLevel->totalSpoons >= currLevel->maxSpoon) {
        engine::Log::Info("all spoon completed completed");
        // When the time ran out while this spoon travelled, the result is already on its way.
        const bool resultPending = !isActive;
        isActive = false;
        if (!resultPending) CalculateResult();
    }
}

// A press while the delivered spoon waits to come back brings it back at once, and takes it
// when the press lands where it rests: in a steady rhythm no feed is lost to the wait.
void SpoonFeedMiniGame::TakeSpoonEarly() {
    CancelCall("SetShakerPos");
    // The spoon has to be back before the ray is cast, since the press is tested against its
    // resting place.
    SetShakerPos();
    engine::Camera* cam = engine::Camera::Main();
    engine::RaycastHit hit;
    if (cam && engine::Physics::ScreenRaycast(*cam, engine::Input::PointerPosition(), hit) && hit.gameObject() == &spoonTrans->gameObject())
        isSpoonSelected = true;
}

void SpoonFeedMiniGame::SetShakerPos() {
    if (spoonTrans) spoonTrans->SetPosition(initSpoonPos);
}

void SpoonFeedMiniGame::CalculateResult() {
    MinigameBase::CalculateResult();
    ShowResult();
}

void SpoonFeedMiniGame::ShowResult() {
    if (!currLevel) return;
    // Hits are weighed against all the spoons allowed, so those not delivered in time weigh like
    // misses: three hits and one miss out of five is judged as 3 of 5.
    PresentResult(SpoonVerdict(currLevel->completedNum, currLevel->maxSpoon),
                  std::to_string(currLevel->completedNum) + " Feeds Complete");
}

void SpoonFeedMiniGame::OnCloseResult() {
    MinigameBase::OnCloseResult();
    day_links::ReleaseCamera();
    OnMiniGameEnd();
    if (currLevel) currLevel->Reset();
}

} // namespace game
