/*
 * Runs the day as a loop of delayed calls and events. OnStartDay seats the babies and resumes the
 * day, which schedules SetRandomBehaviour; that raises a need, and a tap on the baby opens the
 * close-up and menu. The chosen action goes out as an event, and OnResumeDay later pays the baby
 * or reopens the menu. Two pieces of state hold this together: isInDayScreen, false from a tap
 * until the day resumes, and openNeed_, which tells a current time-out from a stale one. Paid
 * babies leave activeActors but stay in allActors, and an empty activeActors ends the day.
 */
#include "game/day/day_manager.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/core/caretaker_char.h"
#include "game/core/event_broker.h"
#include "game/core/global_class.h"
#include "game/core/location_manager.h"
#include "game/core/player_object.h"
#include "game/day/day_screen.h"
#include "game/day/game_play_manager.h"
#include "game/input/camera_manager.h"
#include "game/ui/tutorial_manager.h"
#include "game/ui/tutorial_screen.h"

#include <algorithm>
#include <cmath>

namespace game {

// Registered under both types, so code that knows only DayStage, such as PlayerObject, reaches the
// same object. The nursery set stays hidden until OnResumeDay shows it.
void DayManager::OnStart() {
    engine::SingleInstance<DayManager>::Register(this);
    engine::SingleInstance<DayStage>::Register(this);
    if (setBG) setBG->SetActive(false);
    EventBroker::Act_DayCountUp.Add(this, &DayManager::OnDayCountUp);
    EventBroker::Act_StartDay.Add(this, &DayManager::OnStartDay);
    EventBroker::Act_ResumeDay.Add(this, &DayManager::OnResumeDay);
}

void DayManager::OnStartDay(std::vector<BabyDef*> selectedBabies) {
    miniGameCount = 0;
    activeActors.clear();
    allActors.clear();
    currActor = nullptr;
    openNeed_ = 0;

    // Every order of the seats equally likely: sort by fresh random 128-bit keys.
    std::vector<std::pair<engine::Guid, engine::Transform*>> keyed;
    // Seats are paired with their keys before sorting and then written back over actorPosArray, so
    // the loop below can match baby i to seat i.
    keyed.reserve(actorPosArray.size());
    for (engine::Transform* seat : actorPosArray) keyed.emplace_back(engine::Random::NewGuid(), seat);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) actorPosArray[i] = keyed[i].second;

    // The index serves both baby and seat, so a baby that is left out leaves its seat empty rather
    // than moving the others up.
    for (size_t i = 0; i < selectedBabies.size(); ++i) {
        BabyDef* def = selectedBabies[i];
        // The board allows at most as many babies as there are seats (the content checks it).
        if (!def || !def->actorPrefab || i >= actorPosArray.size()) {
            engine::Log::Error("day: baby " + std::to_string(i) + " has no template or no seat; left out");
            continue;
        }
        engine::GameObject* o = gameObject().scene().Instantiate(*def->actorPrefab, actorParent);
        auto* actor = o->GetComponent<PlayerObject>();
        if (!actor) continue;
        actor->creditLimit = def->creditLimit;
        actor->SetPos(actorPosArray[i]);
        activeActors.push_back(actor);
        allActors.push_back(actor);
    }
    // Runs once the actors exist. Empty means no mini-game was played, so this only sets up the
    // view and schedules the first need. If no baby was seated, that scheduled call finds the list
    // empty and closes the day.
    OnResumeDay(MiniGameType::Empty, false);
    if (dayEndProps) dayEndProps->SetActive(false);
    if (dayProps) dayProps->SetActive(true);
    if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->InitTutorialManager();
}

// Whole seconds with the upper bound left out: (1, 3) waits 1 or 2 s, (3, 6) waits 3, 4 or 5 s.
void DayManager::ScheduleNextNeed(int minSeconds, int maxSecondsExcluded) {
    CallLater("SetRandomBehaviour", float(engine::Random::Range(minSeconds, maxSecondsExcluded)), [this] { SetRandomBehaviour(); });
}

void DayManager::OnResumeDay(MiniGameType _type, bool _isCorrectPlay) {
    // Must come before the retry below, since OnActorTap returns at once while this is false.
    isInDayScreen = true;
    if (LocationManager* locations = LocationManager::Instance()) locations->Reset();
    if (DayScreen* screen = DayScreen::Instance()) screen->SetUpDayScreen();
    if (CameraManager* cam = CameraManager::Instance()) cam->MoveToTrans(mainCamPos, false);
    if (setBG) setBG->SetActive(true);
    if (caretaker) caretaker->SetIdle();

    if (_type == MiniGameType::Empty) {
        ScheduleNextNeed(1, 3);
    } else if (currActor) {
        currActor->ReturnToDayPos();
        // Counts wrong actions too, so one baby can add more than one.
        miniGameCount += 1;
        if (_type == currActor->actorIssueType) {
            currActor->isActivitySet = true;
            currActor->SetCredit(_isCorrectPlay);
            // The credit is fixed before this and currActor is cleared after it, so listeners
            // receive a baby whose pay is ready.
            onActorPaid.Raise(currActor);
            currActor->DisableAction();
            currActor = nullptr;
            // Closes the need, so its pending time-out does nothing when it fires.
            openNeed_ = 0;
            ScheduleNextNeed(1, 3);
        } else {
            // A wrong action: the baby cries again and the menu comes back with the right one.
            currActor->SetEmotion(EmotionType::Cry, false, 2);
            // The baby was never taken out of action, so the tap is accepted again. The need stays
            // open and no new one is scheduled; that waits until the right action is played.
            OnActorTap(currActor, true);
        }
    }
    // The paid baby goes before the scheduled SetRandomBehaviour can run, so it cannot be picked
    // again.
    std::erase_if(activeActors, [](const PlayerObject* a) { return a->isActivitySet; });
}

void DayManager::SetRandomBehaviour() {
    const int n = int(activeActors.size());
    if (n == 0) {
        if (dayEndProps) dayEndProps->SetActive(true);
        if (dayProps) dayProps->SetActive(false);
        if (CameraManager* cam = CameraManager::Instance()) cam->MoveToTrans(dayEndCamPos, false);
        if (GamePlayManager* gpm = GamePlayManager::Instance()) gpm->OnDayComplete();
        return;
    }
    const int a = engine::Random::Range(0, n);
    PlayerObject* actor = activeActors[size_t(a)];
    actor->SetAction();
    if (GlobalClass::isTutorialActive) {
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->SetCurrTutorials();
        if (TutorialScreen* overlay = TutorialScreen::instance()) overlay->SetHandPos(&actor->transform());
    }
    // Counting up before use starts the numbers at 1 and keeps 0 free for "none open". The count
    // carries on across days, so if need 4 was met and need 5 is open, the time-out of 4 finds a
    // mismatch and stops.
    const unsigned need = ++needCount_;
    openNeed_ = need;
    CallLater("OnActionTimeOut", kNeedTimeout, [this, need] { OnActionTimeOut(need); });
}

void DayManager::OnActionTimeOut(unsigned need) {
    // A tap has already claimed the need. It stays open, and OnResumeDay does the next scheduling.
    if (!isInDayScreen) return;
    // A time-out outlived by its need (met, or the day moved on) is harmless.
    if (need != openNeed_) return;
    openNeed_ = 0;
    // The baby stays in activeActors, so a lapsed need may come to it again later.
    for (PlayerObject* actor : activeActors)
        if (actor->isInAction) actor->DisableAction();
    if (GlobalClass::isTutorialActive)
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->HideTutorials();
    engine::Log::Warning("Penalise player for In Action");
    ScheduleNextNeed(3, 6);
}

// Tests each head against a widened view pyramid and raises the camera until none is inside. The
// camera must not start at the face point or straight above or below it, as the directions would
// then have no length to normalize.
glm::vec3 DayManager::CloseUpPosition(glm::vec3 camera, glm::vec3 baby, const std::vector<glm::vec3>& others,
                                      float fovDegrees, float aspect) {
    const glm::vec3 face = baby + glm::vec3(0, 1, 0);
    // Half the view height per unit of depth: at 60 degrees, tan 30 is 0.577, times 1.15 is 0.664,
    // so at depth 2 a point within 1.33 of the axis counts as in view.
    const float tanUp = std::tan(glm::radians(fovDegrees * 0.5f)) * kCloseUpViewMargin;
    const float tanSide = tanUp * aspect;
    // The glide keeps the turn it takes at its start: toward the face point from where it begins.
    const glm::vec3 forward = glm::normalize(face - camera);
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(right, forward);
    glm::vec3 at = camera + 0.6f * (baby - camera);
    // At most 15 raises, 1.5 units in all; after that the last position is used even if a head is
    // still in view.
    for (int step = 0; step < 15; ++step) {
        const float reach = glm::distance(face, at);
        bool blocked = false;
        for (const glm::vec3& head : others)
            for (const glm::vec3 point : {head, head + glm::vec3(0, kHeadRadius, 0)}) {  // its middle and its crown
                const glm::vec3 to = point - at;
                const float z = glm::dot(to, forward);
                // Points behind the camera, or farther from it than the face, cannot cover the
                // baby.
                if (z <= 0 || glm::length(to) > reach) continue;
                blocked = blocked || (std::abs(glm::dot(to, right)) < z * tanSide && std::abs(glm::dot(to, up)) < z * tanUp);
            }
        if (!blocked) break;
        at.y += 0.1f;
    }
    return at;
}

void DayManager::OnActorTap(PlayerObject* _actor, bool isRetry) {
    if (!isInDayScreen || !_actor || !_actor->isInAction) return;
    if (GlobalClass::isTutorialActive)
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->SetNextTutorials();
    currActor = _actor;
    // Refuses further taps and makes a time-out that fires during the close-up or mini-game return
    // early.
    isInDayScreen = false;
    if (CameraManager* cam = CameraManager::Instance()) {
        // Most of the way to the baby, turning to face a point one unit above it, and high
        // enough to look over any baby seated in between.
        const glm::vec3 p = _actor->transform().Position();
        std::vector<glm::vec3> others;
        // Uses allActors because babies already paid still sit in their seats and can block the
        // view.
        for (const PlayerObject* a : allActors)
            if (a && a != _actor) others.push_back(a->HeadPosition());
        const engine::Camera* view = engine::Camera::Main();
        const float fov = view ? view->fieldOfView : 60.0f;
        const float aspect = float(engine::Screen::Width()) / float(std::max(1, engine::Screen::Height()));
        cam->StartRoutine(cam->SmoothTurnCamera(CloseUpPosition(cam->transform().Position(), p, others, fov, aspect), p + glm::vec3(0, 1, 0)));
    }
    if (DayScreen* screen = DayScreen::Instance()) screen->OnShowActionMenu(_actor, isRetry);
}

// The choice is not judged here; OnResumeDay compares the played type with the baby's need.
void DayManager::OnActionClick(MiniGameType _type) {
    if (GlobalClass::isTutorialActive)
        if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->SetNextTutorials();
    EventBroker::CallAct_StartMiniGame(_type);
}

void DayManager::OnDayCountUp() {
    // At once, one after the other; the lists go with the actors, so no list ever holds a
    // destroyed actor.
    activeActors.clear();
    allActors.clear();
    currActor = nullptr;
    openNeed_ = 0;
    if (!actorParent) return;
    while (actorParent->ChildCount() > 0) gameObject().scene().DestroyImmediate(&actorParent->GetChild(0)->gameObject());
}

} // namespace game
