// app/monkey/monkey.h — the monkey (`daycare --monkey N`): N random gestures thrown at the game
// the way a child holding the phone would, to shake out crashes and dead ends. Each gesture is
// one event: a tap, a long press, a drag, a two-finger pinch, the back key, a trip to the
// background and back (the clock moved on meanwhile) and, in a window, a resize or a minimise
// and restore. Most taps go where something is drawn (a button, a baby, a balloon), the rest
// anywhere, so the monkey reaches every screen instead of tapping empty sky. Like the built-in
// player it acts only through injected input (and the window's own requests), never by calling
// game code. The one button it leaves alone is the exit prompt's "Quit", which would end it.
// At the end it prints
//   monkey: <events> events, <screens> screens, <days> days
// (screens: how many of the game's screens it saw open; days: days completed meanwhile), logs
// which screens it never reached, and quits as quitting would.
#pragma once
#include "content/scene_probe.h"
#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace monkey {

struct Options {
    long long events = 1000;
    bool window = false;  // resizes and minimise/restore too
    std::function<void(const std::string&)> print;  // one line of stdout
};

class Monkey : public engine::Component {
public:
    Options options;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;  // a quit from elsewhere still gets the report

    // The screens the monkey tells apart, in the order its log names them.
    static const std::vector<std::string>& ScreenNames();

private:
    engine::Routine Run();
    engine::Routine Gesture();
    engine::Routine TapAt(glm::vec2 at, int holdFrames);
    engine::Routine Drag(glm::vec2 from, glm::vec2 to, int frames);
    engine::Routine Pinch();
    engine::Routine Background();
    engine::Routine Resize();
    engine::Routine Minimise();

    // Where something can be touched now: visible buttons, then things in the world with a
    // collider in view (babies, balloons, toys), in screen pixels.
    std::vector<glm::vec2> Targets() const;
    glm::vec2 RandomPoint();
    glm::vec2 Near(glm::vec2 p);  // a finger's width around p
    bool Forbidden(glm::vec2 p) const;  // on the exit prompt's "Quit"
    glm::vec2 Allowed(glm::vec2 p);     // p, or a random point off "Quit"
    void NoteScreens();
    void Report();

    // The game's own random source, so --seed repeats a run (headless) gesture for gesture.
    static float Uniform(float lo, float hi) { return engine::Random::Range(lo, hi); }
    static int Pick(int n) { return engine::Random::Range(0, n); }

    long long done_ = 0;
    long long firstDay_ = 0;  // the day the board names (content::ScreenReadout::DayNumber)
    long long day_ = 0;
    double dayStart_ = 0, longestDay_ = 0;  // game seconds: how long a day held out against the monkey
    bool reported_ = false;
    enum Kind { kTap, kPress, kDrag, kPinch, kBack, kBackground, kResize, kMinimise, kKinds };
    long long kinds_[kKinds] = {};
    long long resizesTaken_ = 0;  // resizes after which the screen had the size asked for
    std::set<std::string> seen_;
    std::optional<content::SceneProbe> probe_;  // what it sees of the scene it lives in
};

} // namespace monkey
