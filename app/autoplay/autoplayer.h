// app/autoplay/autoplayer.h — the built-in player (`daycare --autoplay`). It plays whole days the
// way a person holding the phone would: it looks at the scene (which screens are up, where
// things are drawn, what the labels say, which baby has tears running, where the first day's
// tutorial hand points) through content::SceneProbe, reads what the screen shows beyond
// the labels through content::ScreenReadout, and acts only by injecting touches and drags, as
// the window's mouse or a finger would; it never calls game code. After each completed day it prints
//   day <n>: babies <b>, activities <a>, paid <p>, credits <c>, verdicts <v>
// after answering the welcome-back screen (as --take says)
//   welcome back: away <m> min, paid <p>, credits <c>
// after each upgrade bought with --buy (on the day screen once a day's pay has landed)
//   bought <idle|quest> level <n> for <price>, credits <c>
// and at the end
//   played <d> days in <s> simulated seconds (<f> frames)
// then quits as quitting would. Like a person it tries again when a tap had no effect (a press
// swallowed by the start-up fade), answers a reopened level-up screen (or the welcome-back
// screen over it) first, and closes a pop-up it opened by mistake. When nothing on the screen
// has moved on for kStuckSeconds of game time it gives up: one line through `stuck` naming the
// screen and what it waited for, then a quit (the binary exits 3). It never reports a day
// whose pay it did not see land. It lives in the scene as a component so it can wait the way
// the game does (frames, seconds) on the game's own clock.
#pragma once
#include "content/scene_probe.h"
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "engine/core/routine.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace autoplay {

enum class Skill { Perfect, Average, Poor, Random };
enum class Take { One, Three, Random };

struct Options {
    int days = 1;
    Skill skill = Skill::Perfect;
    Take take = Take::One;           // also how the welcome-back screen is answered
    bool buy = false;                // buy what the day's pay affords, idle first
    std::function<void(const std::string&)> print;  // one line of stdout
    std::function<void(const std::string&)> stuck;  // the one line of a player that gave up
};

// How well one mini-game is played.
enum class Play { Perfect, Average, Poor };

class Autoplayer : public engine::Component {
public:
    static constexpr double kStuckSeconds = 120.0;

    Options options;

    void OnStart() override;
    bool GaveUp() const { return gaveUp_; }

private:
    engine::Routine Run();
    engine::Routine Watch();
    std::string ScreenName() const;  // what a person would call the screen in front of them
    std::string Progress() const;    // changes whenever the game has moved on
    std::string StrayPopUp() const;  // the close button of a pop-up opened by mistake, or ""

    engine::Routine WaitForStillView();
    engine::Routine Tap(glm::vec2 at);
    engine::Routine TapNode(const std::string& path);
    engine::Routine ChooseBabies();
    engine::Routine AnswerNeed();
    engine::Routine FollowTutorialHand();
    engine::Routine PlaySpoon(Play how);
    engine::Routine PlayRattle(Play how);
    engine::Routine PlayRocking(Play how);
    engine::Routine PlayBalloons(Play how);
    engine::Routine CloseResult();
    engine::Routine TakePay();
    engine::Routine AnswerWelcome();
    engine::Routine BuyUpgrades();
    bool TakeThree();

    Play NextPlay();
    static glm::vec2 ScreenOf(const glm::vec3& world);
    glm::vec2 TapPointOf(const engine::GameObject& baby) const;
    engine::GameObject* CryingBaby() const;

    int daysDone_ = 0;
    bool gaveUp_ = false;
    std::string waitingFor_ = "the game to start";
    bool shopping_ = false;  // a day's pay landed: shop at the next day screen
    std::vector<std::string> verdicts_;  // today's, in play order
    engine::Credit before_ = 0;
    std::optional<content::SceneProbe> probe_;  // what it sees of the scene it lives in
};

} // namespace autoplay
