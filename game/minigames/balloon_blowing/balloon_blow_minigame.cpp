/*
 * Runs a balloon game in two phases, told apart by isInBalloonBlowState. While blowing, pump
 * strokes grow the balloon, the physics step leaks air or bursts it, and tying or bursting records
 * its size in scaleList; a routine then spawns the next one a second later. Once the turns are
 * used up, SpawnNextBalloon calls SetupPopBalloon, which rebuilds the recorded balloons in a row
 * for the player to pop. When popBalloonList is empty, the result is worked out from scaleList,
 * and OnCloseResult clears the row and gives the camera back.
 */
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/minigames/balloon_blowing/balloon_screen.h"
#include "game/minigames/day_links.h"
#include "game/world/audio_manager.h"

#include <algorithm>

namespace game {

void BalloonBlowMiniGame::OnStart() {
    MinigameBase::OnStart();
    // Null if the screen is of another type, which is why every use of balloonScreen is checked.
    balloonScreen = dynamic_cast<BalloonBlowMiniGameScreen*>(thisScreen);
}

void BalloonBlowMiniGame::OnSelect() {
    MinigameBase::OnSelect();
    currBalloonCounter = 0;
    // The upper end is exclusive, as the prefab pick in SpawnNextBalloon relies on, so a game has
    // 3, 4 or 5 balloons.
    totalBalloonCounter = engine::Random::Range(3, 6);
    isInBalloonBlowState = true;
    scaleList.clear();
    popBalloonList.clear();
    if (pumpStand) pumpStand->SetActive(true);
    EnterPlay(thisLocId, locPos, actorPos, ActorAnimStates::Stand, balloonScreen);
    SpawnNextBalloon();
}

void BalloonBlowMiniGame::SpawnNextBalloon() {
    // The tied or burst balloon is dropped here; its size and type live on in scaleList. This also
    // leaves `balloon` null for the popping phase.
    if (balloon) {
        gameObject().scene().DestroyImmediate(balloon);
        balloon = nullptr;
    }
    if (currBalloonCounter < totalBalloonCounter && !balloonPrefab.empty()) {
        const auto& tmpl = balloonPrefab[size_t(engine::Random::Range(0, int(balloonPrefab.size())))];
        balloon = gameObject().scene().Instantiate(tmpl, ballSpawnPoint);
        balloon->transform().localPosition = glm::vec3(0.0f);
        balloon->transform().localRotation = glm::quat(1, 0, 0, 0);
        // Burst can stop BlowBalloon before it clears this flag itself, and a flag left set would
        // keep the new balloon from leaking.
        isBlowBalloonRoutineActive = false;
        isAirPumpingStarted = false;
        isBalloonActive = true;
        currBalloonCounter += 1;
        if (balloonScreen && balloonScreen->balloonText) balloonScreen->balloonText->SetText(std::to_string(currBalloonCounter));
        if (balloonScreen && balloonScreen->balloonTotalText) balloonScreen->balloonTotalText->SetText("/" + std::to_string(totalBalloonCounter));
    } else {
        SetupPopBalloon();
    }
    CallLater("SetHappyEmotion", 2.0f, [this] { SetHappyEmotion(); });
}

void BalloonBlowMiniGame::SetHappyEmotion() { day_links::BabyEmotion(EmotionType::Happy, false, 2); }

void BalloonBlowMiniGame::SetPumpValue(float val) {
    // Only a positive stroke on an untied balloon counts, so pumping during the second of floating
    // away changes nothing.
    if (!isInBalloonBlowState || val <= 0 || !isBalloonActive || !balloon) return;
    isAirPumpingStarted = true;
    balloon->transform().localScale += glm::vec3(val * kPumpGain);
    if (!isTutorialPlayed && balloonScreen && !balloonScreen->StepTwoShown() && balloon->transform().localScale.x > 2.0f)
        balloonScreen->ShowStepTwo();
}

void BalloonBlowMiniGame::OnUpdate() {
    // A window that changes shape while the balloons wait keeps every one of them in view.
    const glm::ivec2 screen{engine::Screen::Width(), engine::Screen::Height()};
    if (isActive && !isInBalloonBlowState && screen != fittedFor_) FitLayoutInView();
}

void BalloonBlowMiniGame::OnPhysicsStep() {
    if (!isActive || !isInBalloonBlowState || !balloon) return;
    engine::Transform& t = balloon->transform();
    // A tied balloon drifts up by kFloatUp each physics step until WaitToInstantiate replaces it.
    if (!isBalloonActive) {
        t.SetPosition(t.Position() + glm::vec3(0, kFloatUp, 0));
        return;
    }
    // Air leaks only after the first stroke and not while BlowBalloon is inflating. At
    // kDeflatedScale the leak stops until SetPumpValue sets the flag again, so the balloon does
    // not shrink away to nothing.
    if (isAirPumpingStarted && !isBlowBalloonRoutineActive) {
        t.localScale -= scaleDecrease;
        if (t.localScale.x <= kDeflatedScale) isAirPumpingStarted = false;
    }
    if (t.localScale.x > kBurstScale) Burst();
}

void BalloonBlowMiniGame::PlayPop(engine::GameObject& at) {
    if (!popParticle) return;
    // The effect sits above the object's origin by a tenth of its scale, 0.4 for a scale of 4, so
    // the scale must still be intact when this is called.
    popParticle->transform().SetPosition(at.transform().Position() + glm::vec3(0, at.transform().localScale.x / 10.0f, 0));
    popParticle->Play();
}

void BalloonBlowMiniGame::Burst() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBalloonPop();
    PlayPop(*balloon);
    day_links::BabyEmotion(EmotionType::Cry, true, 2);
    // Must come before OnTieBalloonBtn, which starts the routine that spawns the next balloon;
    // stopping routines afterwards would kill it and the game would never move on.
    StopAllRoutines();
    // Zeroed after PlayPop has read the scale and before the tie records it, so a burst balloon
    // uses up its turn with a size of 0.
    balloon->transform().localScale = glm::vec3(0.0f);
    OnTieBalloonBtn();
}

void BalloonBlowMiniGame::OnTieBalloonBtn() {
    // Only the balloon being blown can be tied, once: a second press of the tie button (or one
    // during the float-away second) would record the same balloon twice and skip the next one.
    if (!isActive || !isInBalloonBlowState || !isBalloonActive || !balloon) return;
    if (!isTutorialPlayed) {
        isTutorialPlayed = true;
        if (balloonScreen) balloonScreen->HideTutorial();
    }
    isAirPumpingStarted = false;
    // Ends the pumping, the leak and any BlowBalloon loop for this balloon, and lets the physics
    // step float it away.
    isBalloonActive = false;
    const auto* controller = balloon->GetComponent<BalloonController>();
    scaleList.push_back({balloon->transform().localScale, controller ? controller->balloonType : 0});
    StartRoutine(WaitToInstantiate());
}

engine::Routine BalloonBlowMiniGame::WaitToInstantiate() {
    co_await engine::Seconds{1.0f};
    SpawnNextBalloon();
}

// Inflates by a tenth of scaleIncrease per frame until the scale reaches _target or the balloon is
// tied. The balloon is tested again after each wait, since it can be tied or removed between
// frames.
engine::Routine BalloonBlowMiniGame::BlowBalloon(float _target) {
    isBlowBalloonRoutineActive = true;
    while (isBalloonActive && balloon && balloon->transform().localScale.x < _target) {
        balloon->transform().localScale += scaleIncrease / 10.0f;
        co_await engine::EndOfFrame{};
    }
    isBlowBalloonRoutineActive = false;
    if (!isTutorialPlayed && balloonScreen && !balloonScreen->StepTwoShown() && balloon &&
        balloon->transform().localScale.x > 3.0f)
        balloonScreen->ShowStepTwo();
}

void BalloonBlowMiniGame::SetupPopBalloon() {
    isInBalloonBlowState = false;
    // This phase has no clock: balloons the player cannot see would hold the day for good, so
    // they are laid out before the game's own viewpoint, wherever the camera has gone since.
    day_links::CameraTo(cameraPos);
    if (balloonScreen && balloonScreen->balloonBlowGo) balloonScreen->balloonBlowGo->SetActive(false);
    if (pumpStand) pumpStand->SetActive(false);  // it goes with the pump on the screen
    if (balloonScreen) balloonScreen->ShowPopHint(true);
    const int n = int(scaleList.size());
    for (int i = 0; i < n && !balloonPrefab.empty(); ++i) {
        const BalloonDef& rec = scaleList[size_t(i)];
        // Keeps a type with no matching prefab usable: with 5 prefabs, type 7 becomes 4. The
        // loop's empty test guarantees that the upper bound is not negative.
        const size_t type = size_t(std::clamp(rec.balloonType, 0, int(balloonPrefab.size()) - 1));
        engine::GameObject* b = gameObject().scene().Instantiate(balloonPrefab[type], balloonParent);
        b->transform().localRotation = glm::quat(1, 0, 0, 0);
        b->transform().localScale = rec.scaleVec;
        b->transform().localPosition = LayoutPosition(i, n);
        // Smaller balloons are laid out and can be tapped too, but the phase does not wait for
        // them.
        if (rec.scaleVec.x > kCountableScale) popBalloonList.push_back(b);
    }
    // Runs after the loop because the fit measures the balloons already placed under
    // balloonParent.
    FitLayoutInView();
    engine::Log::Info("count of baloonlist is " + std::to_string(popBalloonList.size()));
}

// Each laid-out balloon, as wide as it is drawn, lies inside the view's margins.
bool BalloonBlowMiniGame::LayoutInView() const {
    const engine::Camera* cam = engine::Camera::Main();
    // With no camera there is nothing to measure, and true keeps FitLayoutInView from shrinking
    // the row for no reason.
    if (!cam) return true;
    const glm::vec3 right = cam->transform().Right(), up = cam->transform().Up();
    for (const engine::Transform* b : balloonParent->Children()) {
        // The balloon's skin: a sphere of 0.07 a unit of scale, 0.08 above its knot.
        const glm::vec3 centre = b->TransformPoint({0, 0.08f, 0});
        // Slightly wider than the skin, which leaves some slack: at scale 3 the radius tested is
        // 0.24 instead of 0.21.
        const float r = 0.08f * b->LossyScale().x;
        for (const glm::vec3 edge : {centre + right * r, centre - right * r, centre + up * r, centre - up * r}) {
            const glm::vec3 v = cam->WorldToViewportPoint(edge);
            // Viewport coordinates run from 0 to 1 across the screen; a z of 0 or less means the
            // point is not in front of the camera, where x and y say nothing useful.
            if (v.z <= 0 || v.x < kViewMargin || v.x > 1 - kViewMargin || v.y < kViewMargin || v.y > 1 - kViewMargin) return false;
        }
    }
    return true;
}

// The row keeps its zigzag; on a narrow view it is drawn smaller (its parent scaled down) until
// every balloon can be seen and tapped, since a balloon off the screen could never be popped.
void BalloonBlowMiniGame::FitLayoutInView() {
    if (!balloonParent) return;
    // Stored before fitting, so OnUpdate does not fit again until the window changes size.
    fittedFor_ = {engine::Screen::Width(), engine::Screen::Height()};
    // Starting from full size lets the row grow back when the window gets wider.
    balloonParent->localScale = glm::vec3(1.0f);
    // Sixteen steps of 0.9 go down to about 0.19 of full size; the limit ends the loop even if the
    // row never fits.
    for (int step = 0; step < 16 && !LayoutInView(); ++step) balloonParent->localScale *= 0.9f;
}

void BalloonBlowMiniGame::OnBalloonClicked(engine::GameObject* clickedObj) {
    if (!isActive || isInBalloonBlowState) return;
    // Only an active direct child of balloonParent is a balloon of this row; the ActiveSelf test
    // keeps one from popping twice.
    if (clickedObj && balloonParent && clickedObj->transform().Parent() == balloonParent && clickedObj->ActiveSelf()) {
        // Hidden rather than destroyed, so the object is still valid for PlayPop and the erase
        // below; OnCloseResult destroys it later.
        clickedObj->SetActive(false);
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayBalloonPop();
        PlayPop(*clickedObj);
        std::erase(popBalloonList, clickedObj);
    }
    // Tested on every click in this phase, not just on a hit, so if no balloon was large enough to
    // count, the first click on any object brings up the result.
    if (popBalloonList.empty()) {
        // Cleared first, so later clicks and window changes are ignored while the result is up.
        isActive = false;
        CalculateResult();
    }
}

void BalloonBlowMiniGame::CalculateResult() { ShowResult(); }

void BalloonBlowMiniGame::ShowResult() {
    if (balloonScreen) balloonScreen->ShowPopHint(false);
    std::vector<glm::vec3> scales;
    scales.reserve(scaleList.size());
    // Every turn is passed on, including burst balloons with their size of 0.
    for (const BalloonDef& d : scaleList) scales.push_back(d.scaleVec);
    const BalloonSummary s = BalloonVerdict(scales);
    PresentResult(s.verdict, std::to_string(s.bigBalloons) + " Balloons Complete", true);
}

void BalloonBlowMiniGame::OnCloseResult() {
    scaleList.clear();
    // Emptied before the objects are destroyed, so the list never holds pointers to dead balloons.
    popBalloonList.clear();
    if (balloonParent) {
        std::vector<engine::GameObject*> children;
        // Copied first, because destroying a child changes the list that Children() walks.
        for (engine::Transform* c : balloonParent->Children()) children.push_back(&c->gameObject());
        for (engine::GameObject* c : children) gameObject().scene().DestroyImmediate(c);
    }
    // Undoes the CameraTo made in SetupPopBalloon.
    day_links::ReleaseCamera();
    OnMiniGameEnd();
    day_links::ResetLocation();
}

} // namespace game
