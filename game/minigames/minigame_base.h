// game/minigames/minigame_base.h — the base of the four care games. Fixes the life of a game:
// idle (props hidden) -> selected and played (isActive, reads input) -> result shown -> closed ->
// ended (the end event, the play counted). Keeps two values per game in the settings store:
// "<app id>.<name>.tutorial" (1 once its tutorial was seen) and "<app id>.<name>.plays".
#pragma once
#include "engine/core/component.h"
#include "game/core/game_types.h"
#include "game/minigames/verdict.h"

#include <string>

namespace engine { class Transform; }

namespace game {

class MiniGameScreen;
class TutorialHandScreen;

class MinigameBase : public engine::Component {
public:
    bool isActive = false;          // running and reading input
    bool isPlayedToday = false;     // set by OnSelect, cleared at each day count-up
    bool isCorrectPlay = false;     // the outcome: "Average" or "Perfect"
    bool isTutorialPlayed = false;  // loaded when started; saved when the game ends
    std::string miniGameDispName;   // scene data: the name inside the settings keys
    MiniGameType thisType = MiniGameType::Empty;  // scene data
    engine::Transform* cameraPos = nullptr;       // scene data: camera placement on selection
    engine::GameObject* baseGO = nullptr;         // scene data: the game's 3D props
    MiniGameScreen* thisScreen = nullptr;         // scene data: the overlay screen
    int locId = 0;                  // location prop of this play; sent with the end event
    float startPercent = 1.0f;      // play time left as a fraction (timed games)
    int playCount = 0;              // finished plays of this type

    // Hides the props and loads the tutorial flag and the play count. Each game's own start step
    // runs this first.
    void OnStart() override;
    virtual void OnSelect();
    virtual void CalculateResult() {}
    // Saves the stats; each game's override decides the verdict and shows the result.
    virtual void ShowResult();
    virtual void OnCloseResult() {}
    virtual void OnMiniGameEnd();
    void ResetGame() { isPlayedToday = false; }

    std::string TutorialKey() const;
    std::string PlaysKey() const;
    // The verdict the last ShowResult gave (for tests and the log).
    Verdict LastVerdict() const { return lastVerdict_; }

protected:
    // Steps 1, 3 and 4 of every game's result: records the verdict, makes the baby happy after
    // a correct play and opens the result screen. The balloon game opens the screen first.
    void PresentResult(Verdict verdict, const std::string& detail, bool screenBeforeHappy = false);
    // The last part of every game's selection, after the base step: this play takes location
    // `loc` (its prop shown at `locTarget`), the camera moves to `camPose` when one is given, the
    // baby goes to `actorPos` in `anim`, and a first play opens the tutorial at step 1.
    void EnterPlay(int loc, engine::Transform* locTarget, engine::Transform* actorPos, ActorAnimStates anim,
                   TutorialHandScreen* tutorial, engine::Transform* camPose = nullptr);

private:
    Verdict lastVerdict_ = Verdict::Poor;
};

} // namespace game
