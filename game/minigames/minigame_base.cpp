/*
 * Carries a care game from selection to its end event. OnStart loads the saved values, OnSelect
 * opens props and screen, and EnterPlay places prop, camera and baby. PresentResult then stores
 * the outcome that OnMiniGameEnd sends out, so it has to run before the end. The location id
 * travels the same way, from EnterPlay to the end event.
 */
#include "game/minigames/minigame_base.h"

#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"
#include "game/core/event_broker.h"
#include "game/minigames/day_links.h"
#include "game/minigames/minigame_result_screen.h"
#include "game/minigames/minigame_screen.h"
#include "game/persistence/local_data_manager.h"
#include "game/persistence/save_keys.h"

namespace game {

using engine::PlayerPrefs;

std::string MinigameBase::TutorialKey() const { return SaveKeys::Name("tutorial", miniGameDispName); }
std::string MinigameBase::PlaysKey() const { return SaveKeys::Name("plays", miniGameDispName); }

void MinigameBase::OnStart() {
    if (baseGO) baseGO->SetActive(false);
    isTutorialPlayed = PlayerPrefs::GetInt(TutorialKey(), 0) != 0;
    playCount = PlayerPrefs::GetInt(PlaysKey(), 0);
}

void MinigameBase::OnSelect() {
    isActive = true;
    isPlayedToday = true;
    if (baseGO) baseGO->SetActive(true);
    if (thisScreen) thisScreen->InitScreen();
    startPercent = 1.0f;
    day_links::CameraTo(cameraPos);
}

void MinigameBase::EnterPlay(int loc, engine::Transform* locTarget, engine::Transform* actorPos,
                             ActorAnimStates anim, TutorialHandScreen* tutorial, engine::Transform* camPose) {
    locId = loc;
    day_links::SetLocation(locId, locTarget);
    // Without a camera pose this call does nothing, and the view OnSelect chose stays.
    day_links::CameraTo(camPose);
    day_links::BabyToGamePos(actorPos, anim);
    if (!isTutorialPlayed && tutorial) {
        tutorial->ShowTutorial();
        tutorial->ShowStepOne();
    }
}

void MinigameBase::ShowResult() {
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveStats();
}

void MinigameBase::PresentResult(Verdict verdict, const std::string& detail, bool screenBeforeHappy) {
    lastVerdict_ = verdict;
    isCorrectPlay = IsCorrectPlay(verdict);
    // The qualified name runs only the base's saving step. ShowResult is virtual, so a plain call
    // would go to the game's own override, which could lead straight back here.
    MinigameBase::ShowResult();
    auto happy = [this] {
        if (isCorrectPlay) day_links::BabyEmotion(EmotionType::Happy, false, 2);
    };
    // Exactly one of the two checks around the result screen runs the happy step, so the baby
    // reacts once, before or after the screen opens.
    if (!screenBeforeHappy) happy();
    if (MiniGameResultScreen* result = MiniGameResultScreen::Instance())
        result->SetupResultScreen(this, VerdictWord(verdict), detail);
    if (screenBeforeHappy) happy();
}

void MinigameBase::OnMiniGameEnd() {
    isActive = false;
    isTutorialPlayed = true;
    if (baseGO) baseGO->SetActive(false);
    if (thisScreen) thisScreen->ExitScreen();
    PlayerPrefs::SetInt(TutorialKey(), 1);
    // The day resumes inside this raise, with the count of plays before this one.
    EventBroker::CallAct_EndMiniGame(thisType, locId, isCorrectPlay, playCount);
    // Counted only after the event: with 4 finished plays stored, listeners receive 4, and 5 is
    // then saved.
    playCount += 1;
    PlayerPrefs::SetInt(PlaysKey(), playCount);
    PlayerPrefs::Save();
}

} // namespace game
