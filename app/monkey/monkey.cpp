/*
 * Plays random gestures through injected input until the number asked for is done, then reports
 * and quits. Run drives it: one gesture, a pause, the next. Meanwhile OnUpdate notes which screens
 * show and how long each day lasts, which Report sums up. Touch points come from the things drawn
 * or from anywhere on the screen, and pass through Allowed, which keeps them off the exit prompt's
 * button. Random choices are drawn through Uniform and Pick in a fixed order, so adding or moving
 * a draw changes what a seed plays.
 */
#include "app/monkey/monkey.h"

#include "content/screen_readout.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/platform/window_requests.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace monkey {

using engine::Input;
using engine::NextFrame;
using engine::Seconds;
using engine::TouchPhase;

namespace {

using namespace content::nodes;

// Ends in a slash, so node names follow it directly.
const std::string kCanvas = kMainCanvas + "/";
const std::string kExitPrompt = kCanvas + "CrossPromotionScreen/Base";
const std::string kQuit = kExitPrompt + "/Panel/Exit";

// Each screen by the node that is active while it is open; the action menu is open while
// either of its buttons is.
const std::vector<std::pair<std::string, std::string>>& Screens() {
    // Built on the first call and then kept. A name may have several rows, as "menu" does;
    // ScreenNames and seen_ count it once.
    static const std::vector<std::pair<std::string, std::string>> screens = {
        {"board", kBoard},
        {"day", kDayScreen},
        {"menu", kMenu + "/CorrectAction"},
        {"menu", kMenu + "/WrongAction"},
        {"spoon", kSpoonScreen},
        {"rattle", kRattleScreen},
        {"rocking", kRockingScreen},
        {"balloons", kBalloonScreen},
        {"result", kCanvas + "MiniGameResultScreen/Base"},
        {"level-up", kLevelUp + "/Base"},
        {"upgrades", kCanvas + "UpgradePopUp/Base"},
        {"reputation", kCanvas + "ReputationUpgradeScreen/Base"},
        {"settings", kCanvas + "SettingsScreen/Base"},
        {"credits", kCanvas + "CreditsScreen/Base"},
        {"stats", kStatsScreen + "/Base"},
        {"tutorial", kCanvas + "TutorialScreen/Base"},
        {"welcome back", kWelcomeBase},
        {"video", kVideoBase},
        {"exit prompt", kExitPrompt},
    };
    return screens;
}

// Buttons, sliders and drag handles of the UI that is showing, depth first.
void CollectUi(const engine::Transform& node, std::vector<glm::vec2>& out) {
    const engine::GameObject& o = node.gameObject();
    // Nothing below an inactive node can be active in the hierarchy, so the whole branch is left
    // out.
    if (!o.ActiveInHierarchy()) return;
    const auto* button = o.GetComponent<engine::Button>();
    const auto* slider = o.GetComponent<engine::Slider>();
    // A drag handle is known by its object's name alone, whatever components it has.
    if ((button && button->interactable) || (slider && slider->interactable) || o.Name() == "Handle") {
        if (const auto* rt = o.GetComponent<engine::RectTransform>()) {
            const glm::vec2 at = engine::Canvas::CanvasToScreen(rt->CanvasRect().Center());
            if (content::SceneProbe::OnScreen(at)) out.push_back(at);
        }
    }
    // Children are walked even below a node just taken, so a slider and a handle inside it both go
    // in, which makes that spot likelier to be picked.
    for (const engine::Transform* c : node.Children()) CollectUi(*c, out);
}

} // namespace

const std::vector<std::string>& Monkey::ScreenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, path] : Screens())
            if (std::find(n.begin(), n.end(), name) == n.end()) n.push_back(name);
        return n;
    }();
    return names;
}

// The scene can be reached only once the component sits on its object, so the probe is made here;
// the methods below count on it being there.
void Monkey::OnCreate() { probe_.emplace(gameObject().scene()); }

void Monkey::OnStart() {
    // The save may start at any day, so the report counts the days gained since this one.
    firstDay_ = day_ = content::ScreenReadout::DayNumber();
    // The clock stands still but for the monkey's trips to the background, so a seed plays the
    // same way whenever it is run.
    engine::Clock::Advance(std::chrono::seconds(0));
    // A link the monkey taps is not opened in a browser.
    engine::Application::SetUrlOpener([](const std::string&) { return true; });
    StartRoutine(Run());
}

// The running day is measured every frame, so a last day that never ends counts for the longest
// too.
void Monkey::OnUpdate() {
    NoteScreens();
    const long long day = content::ScreenReadout::DayNumber();
    const double now = engine::Time::TimeSinceStart();
    // The start is moved before the length is taken. A day begun at 180 s and over at 300 s keeps
    // the roughly 120 s measured up to the frame before, and the new one starts from 0.
    if (day != day_) day_ = day, dayStart_ = now;
    longestDay_ = std::max(longestDay_, now - dayStart_);
}

// The game can be told to quit before the count is done; the report still comes out then.
void Monkey::OnApplicationQuit() { Report(); }

void Monkey::Report() {
    // Both the end of Run and the quit that follows it call this; the flag lets only the first one
    // print.
    if (reported_) return;
    reported_ = true;
    // Catches a screen that opened after the last OnUpdate.
    NoteScreens();
    const long long days = content::ScreenReadout::DayNumber() - firstDay_;
    std::string missing;
    for (const std::string& name : ScreenNames())
        if (!seen_.contains(name)) missing += (missing.empty() ? "" : ", ") + name;
    engine::Log::Info("monkey: never reached: " + (missing.empty() ? std::string("none") : missing));
    // A gesture is counted by kind when it starts but in done_ when it ends, so one cut short by
    // quitting shows only in the kinds.
    auto n = [&](Kind k) { return std::to_string(kinds_[k]); };
    engine::Log::Info("monkey: taps " + n(kTap) + ", long presses " + n(kPress) + ", drags " + n(kDrag) + ", pinches " +
                      n(kPinch) + ", back keys " + n(kBack) + ", trips to the background " + n(kBackground) +
                      ", resizes " + n(kResize) + " (" + std::to_string(resizesTaken_) + " took the size asked), minimises " +
                      n(kMinimise));
    engine::Log::Info("monkey: the longest day lasted " + std::to_string(int(longestDay_)) + " s of game time");
    options.print("monkey: " + std::to_string(done_) + " events, " + std::to_string(seen_.size()) + " screens, " +
                  std::to_string(days) + " days");
}

// Several screens can show at once, such as the menu over the day, so the search does not stop at
// the first.
void Monkey::NoteScreens() {
    for (const auto& [name, path] : Screens())
        if (probe_->Visible(path)) seen_.insert(name);
}

// Collected afresh for each gesture, because screens open and things move in between. The points
// are in screen units.
std::vector<glm::vec2> Monkey::Targets() const {
    std::vector<glm::vec2> out;
    if (const engine::GameObject* gui = probe_->Node("GuiController")) CollectUi(gui->transform(), out);
    // Allowed would turn such a point away later, but by swapping it for a random one; dropping it
    // here keeps the tap on something drawn.
    std::erase_if(out, [&](glm::vec2 p) { return Forbidden(p); });
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return out;
    std::vector<engine::Collider*> colliders;
    for (const auto& root : gameObject().scene().Roots()) root->GetComponentsInChildren(colliders);
    for (const engine::Collider* c : colliders) {
        if (!c->IsActiveAndEnabled()) continue;
        // The centre is given in the collider's own space, so it goes to the world first and then
        // to the screen.
        const glm::vec3 s = cam->WorldToScreenPoint(c->transform().TransformPoint(c->center));
        // A point behind the camera can project onto the screen as well; the depth test drops it.
        if (s.z > 0 && content::SceneProbe::OnScreen(glm::vec2(s))) out.emplace_back(s);
    }
    return out;
}

glm::vec2 Monkey::RandomPoint() {
    return {Uniform(0, float(engine::Screen::Width()) - 1), Uniform(0, float(engine::Screen::Height()) - 1)};
}

glm::vec2 Monkey::Near(glm::vec2 p) {
    // The spread is 10 canvas units each way, scaled to the screen: at a scale factor of 1.5 it is
    // 15 pixels.
    const float r = 10.0f * engine::Canvas::ScaleFactor();
    return p + glm::vec2(Uniform(-r, r), Uniform(-r, r));
}

// Applies only while the button shows; at other times the same spot is free to touch.
bool Monkey::Forbidden(glm::vec2 p) const {
    if (!probe_->Visible(kQuit)) return false;
    const auto* rt = probe_->Node(kQuit)->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    engine::Rect r = rt->CanvasRect();
    // With a margin: a finger's slide off the edge still counts as on it.
    r.x -= 16, r.y -= 16, r.w += 32, r.h += 32;
    // The test is made in canvas units, so the margin of 16 keeps its proportion to the button at
    // any window size. A button from 100 to 300 is kept clear from 84 to 316.
    return r.Contains(engine::Canvas::ScreenToCanvas(p));
}

glm::vec2 Monkey::Allowed(glm::vec2 p) {
    // A good point comes back unchanged. The limit of 32 draws makes sure the loop ends.
    for (int i = 0; i < 32 && Forbidden(p); ++i) p = RandomPoint();
    // The prompt fills the screen's middle: its top corner is always clear.
    return Forbidden(p) ? glm::vec2(2, float(engine::Screen::Height()) - 2) : p;
}

engine::Routine Monkey::Run() {
    co_await NextFrame{};
    while (done_ < options.events) {
        co_await Gesture();
        ++done_;
        // A child's pace: mostly quick, now and then a pause that lets a need lapse or a game's
        // clock run.
        const float roll = Uniform(0, 1);
        // Of the pauses, 70% last up to 0.5 s, 25% up to 2 s and 5% up to 8 s, about 0.74 s on
        // average: 1000 events spend some 12 minutes waiting.
        co_await Seconds{roll < 0.7f ? Uniform(0.02f, 0.5f) : roll < 0.95f ? Uniform(0.5f, 2.0f) : Uniform(2.0f, 8.0f)};
    }
    // Comes before quitting, so OnApplicationQuit finds the report already made.
    Report();
    engine::Application::Quit();
}

engine::Routine Monkey::Gesture() {
    const std::vector<glm::vec2> targets = Targets();
    // Each target has the same chance. With nothing to aim at, the gesture goes to a random point
    // instead.
    auto target = [&] { return targets.empty() ? RandomPoint() : Near(targets[size_t(Pick(int(targets.size())))]); };
    const bool window = options.window && engine::WindowRequests::Available();
    // With a window, 100 rolls split into 44 taps at targets, 14 anywhere, 4 presses, 18 drags, 5
    // pinches, 6 back keys, 3 trips away, 4 resizes and 2 minimises. Without one, the last 8 rolls
    // are all taps at targets. A new kind has to shift these limits, the first test's included.
    const int roll = Pick(100);
    // A tap at something drawn; without a window, so are the rolls for its gestures.
    if (roll < 42 || roll >= (window ? 98 : 92)) {
        ++kinds_[kTap];
        co_await TapAt(Allowed(target()), 1 + Pick(4));
    } else if (roll < 56) {
        ++kinds_[kTap];
        co_await TapAt(Allowed(RandomPoint()), 1 + Pick(4));
    } else if (roll < 60) {
        ++kinds_[kPress];
        // Held for 20 to 89 frames, against 1 to 4 for a tap.
        co_await TapAt(Allowed(Pick(2) ? target() : RandomPoint()), 20 + Pick(70));
    } else if (roll < 78) {
        ++kinds_[kDrag];
        // Two drags in three start at a target and two in three end anywhere, so things are mostly
        // picked up and dropped at random.
        const glm::vec2 from = Allowed(Pick(3) ? target() : RandomPoint());
        const glm::vec2 to = Allowed(Pick(3) ? RandomPoint() : target());
        co_await Drag(from, to, 3 + Pick(30));
    } else if (roll < 83) {
        ++kinds_[kPinch];
        co_await Pinch();
    } else if (roll < 89) {
        ++kinds_[kBack];
        Input::InjectBackKey();
        co_await NextFrame{};
    } else if (roll < 92) {
        ++kinds_[kBackground];
        co_await Background();
    } else if (roll < 96) {
        ++kinds_[kResize];
        co_await Resize();
    } else {
        ++kinds_[kMinimise];
        co_await Minimise();
    }
}

// holdFrames has to be at least 1, or press and release would fall into the same frame. The point
// is used as given; callers pass it through Allowed.
engine::Routine Monkey::TapAt(glm::vec2 at, int holdFrames) {
    Input::InjectPointerDown(at);
    for (int f = 0; f < holdFrames; ++f) co_await NextFrame{};
    Input::InjectPointerUp(at);
    co_await NextFrame{};
}

engine::Routine Monkey::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    Input::InjectPointerDown(from);
    co_await NextFrame{};
    // A hand wobbles on its way.
    const glm::vec2 wobble(Uniform(-20, 20), Uniform(-20, 20));
    for (int k = 1; k <= frames; ++k) {
        const float t = float(k) / float(frames);
        // The wobble's weight is 0 at both ends and 1 halfway (0.75 at a quarter), so the path
        // still leaves from the start and arrives exactly at the end.
        const glm::vec2 at = from + (to - from) * t + wobble * (t * (1 - t) * 4);
        // Both ends may be clear while the line between them crosses the button, and the prompt
        // may open during the drag, so each step is checked again.
        Input::InjectPointerMove(Allowed(at));
        co_await NextFrame{};
    }
    Input::InjectPointerUp(Allowed(to));
    co_await NextFrame{};
}

// Two fingers spread apart or pinched together around a point, the second lifted first or
// both cancelled, as a call coming in would.
engine::Routine Monkey::Pinch() {
    const glm::vec2 centre = Allowed(RandomPoint());
    // Two draws of 0 would make normalize divide by zero; the small nudge keeps the direction
    // valid.
    const glm::vec2 dir = glm::normalize(glm::vec2(Uniform(-1, 1), Uniform(-1, 1)) + glm::vec2(1e-3f, 0));
    const float w = float(engine::Screen::Width());
    // The radii are shares of the screen's width, with a finger on either side: 0.1 of 540 puts
    // them 108 pixels apart. A larger r1 spreads them, a smaller one pinches.
    const float r0 = Uniform(0.02f, 0.4f) * w, r1 = Uniform(0.02f, 0.4f) * w;
    const int frames = 4 + Pick(24);
    auto at = [&](int finger, float r) { return Allowed(centre + dir * (finger == 0 ? -r : r)); };
    Input::InjectTouch(0, TouchPhase::Began, at(0, r0));
    Input::InjectTouch(1, TouchPhase::Began, at(1, r0));
    co_await NextFrame{};
    for (int k = 1; k <= frames; ++k) {
        const float r = r0 + (r1 - r0) * float(k) / float(frames);
        Input::InjectTouch(0, TouchPhase::Moved, at(0, r));
        Input::InjectTouch(1, TouchPhase::Moved, at(1, r));
        co_await NextFrame{};
    }
    // One pinch in eight is cancelled.
    const TouchPhase end = Pick(8) == 0 ? TouchPhase::Canceled : TouchPhase::Ended;
    Input::InjectTouch(1, end, at(1, r1));
    // Half the time the first finger stays down alone for a frame; otherwise both go in the same
    // frame.
    if (Pick(2)) co_await NextFrame{};
    Input::InjectTouch(0, end, at(0, r1));
    co_await NextFrame{};
}

// The phone's home button: the game is paused, time passes while it is away (a moment, a few
// minutes, hours, or a day and more), and it comes back.
engine::Routine Monkey::Background() {
    static constexpr int kMinutes[] = {0, 1, 4, 6, 20, 90, 400, 2000};
    engine::Scene& scene = gameObject().scene();
    scene.BroadcastPause(true);
    // The clock moves between the two broadcasts, so the game finds the time gone when it comes
    // back. The added seconds make the 0 entry a trip of under a minute; 2000 minutes is over 33
    // hours.
    engine::Clock::Advance(std::chrono::minutes(kMinutes[Pick(int(std::size(kMinutes)))]) + std::chrono::seconds(Pick(60)));
    scene.BroadcastPause(false);
    co_await NextFrame{};
}

// Widths run from 180 to 899 and heights from 320 to 1319, drawn separately, so wide shapes occur
// too.
engine::Routine Monkey::Resize() {
    // From a narrow phone to a squat tablet shape, within what the window accepts.
    const int w = 180 + Pick(720), h = 320 + Pick(1000);
    engine::WindowRequests::Resize(w, h);
    // The window gets three frames to change. The system may give another size or none; only an
    // exact match adds 1 below.
    for (int f = 0; f < 3; ++f) co_await NextFrame{};
    resizesTaken_ += engine::Screen::Width() == w && engine::Screen::Height() == h;
}

engine::Routine Monkey::Minimise() {
    // The wait that follows is two frames, not the time asked for here.
    engine::WindowRequests::Minimise(Uniform(0.1f, 1.0f));
    co_await NextFrame{};
    co_await NextFrame{};
}

} // namespace monkey
