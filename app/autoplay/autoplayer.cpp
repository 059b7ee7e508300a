#include "app/autoplay/autoplayer.h"

#include "content/screen_readout.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace autoplay {

using engine::Input;
using engine::NextFrame;
using engine::Seconds;

using namespace content::nodes;

namespace {

// Screens a stray tap can open from the day (a baby drawn under a button): each with the button
// a person closes it with.
struct PopUp {
    const char* name;
    std::string close;
};
const std::vector<PopUp>& PopUps() {
    static const std::vector<PopUp> all = {
        {"the upgrades pop-up", kUpgradePanel + "/CloseUpgradePopUp"},
        {"the reputation upgrade screen", kReputationPanel + "/Close"},
        {"the reputation screen", kStatsScreen + "/Base/Panel/Close"},
        {"the credits screen", kMainCanvas + "/CreditsScreen/Base/Panel/Back"},
        {"the settings screen", kMainCanvas + "/SettingsScreen/Base/Panel/Back"},
        {"the exit prompt", kMainCanvas + "/CrossPromotionScreen/Base/Panel/Back"},
    };
    return all;
}

// The one active child of `parent` whose name starts with `prefix`.
engine::Transform* ActiveChild(engine::Transform* parent, std::string_view prefix) {
    if (!parent) return nullptr;
    for (engine::Transform* c : parent->Children())
        if (c->gameObject().ActiveInHierarchy() && c->gameObject().Name().starts_with(prefix)) return c;
    return nullptr;
}

std::string Join(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : ",") + w;
    return s;
}

} // namespace

void Autoplayer::OnStart() {
    probe_.emplace(gameObject().scene());
    StartRoutine(Run());
    StartRoutine(Watch());
}

glm::vec2 Autoplayer::ScreenOf(const glm::vec3& world) {
    const engine::Camera* cam = engine::Camera::Main();
    return cam ? glm::vec2(cam->WorldToScreenPoint(world)) : glm::vec2(-1);
}

// A baby with tears running: the one that needs something.
engine::GameObject* Autoplayer::CryingBaby() const {
    engine::GameObject* actors = gameObject().scene().Find(kActors);
    if (!actors) return nullptr;
    for (engine::Transform* a : actors->transform().Children()) {
        std::vector<engine::ParticleSystem*> fx;
        a->gameObject().GetComponentsInChildren(fx);
        for (engine::ParticleSystem* p : fx)
            if (p->gameObject().Name() == "TearL" && p->IsEmitting()) return &a->gameObject();
    }
    return nullptr;
}

// A person waits for the view to settle before aiming at what is in it.
engine::Routine Autoplayer::WaitForStillView() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) co_return;
    glm::vec3 last = cam->transform().Position();
    glm::quat lastTurn = cam->transform().Rotation();
    for (int still = 0, guard = 0; still < 3 && guard < 600; ++guard) {
        co_await NextFrame{};
        const glm::vec3 now = cam->transform().Position();
        const glm::quat turn = cam->transform().Rotation();
        still = (glm::distance(now, last) < 1e-5f && glm::dot(turn, lastTurn) > 0.999999f) ? still + 1 : 0;
        last = now;
        lastTurn = turn;
    }
}

std::string Autoplayer::ScreenName() const {
    if (probe_->Visible(kVideoBase)) return "the video";
    if (probe_->Visible(kWelcomeBase)) return "the welcome-back screen";
    for (const PopUp& p : PopUps())
        if (probe_->Visible(p.close)) return p.name;
    if (probe_->Visible(kLevelUpPanel)) return "the level-up screen";
    if (probe_->Visible(kResultPanel)) return "the result screen";
    if (probe_->Visible(kSpoonScreen)) return "the spoon-feeding game";
    if (probe_->Visible(kRattleScreen)) return "the rattle game";
    if (probe_->Visible(kRockingScreen)) return "the rocking-horse game";
    if (probe_->Visible(kBalloonScreen)) return "the balloon game";
    if (probe_->Visible(kBoard)) return "the classified board";
    if (probe_->Visible(kMenu + "/CorrectAction") || probe_->Visible(kMenu + "/WrongAction")) return "the action menu";
    if (probe_->Visible(kTutorialHand + "/Finger")) return "the tutorial";
    return "the nursery";
}

// What a person watching the screen would count as the game moving on: another screen, a day
// or a balance, another baby in need, a counter of the game in play, a balloon popped. The
// reputation, which drops by itself while a baby waits, is left out.
std::string Autoplayer::Progress() const {
    std::string p = ScreenName() + "|" + std::to_string(daysDone_);
    if (const auto balance = content::ScreenReadout::Balance()) p += "|" + balance->get_str();
    if (const engine::GameObject* baby = CryingBaby()) p += "|" + std::to_string(reinterpret_cast<uintptr_t>(baby));
    for (const std::string* screen : {&kSpoonScreen, &kRattleScreen, &kRockingScreen, &kBalloonScreen}) {
        const engine::GameObject* o = probe_->Node(*screen);
        if (!o || !o->ActiveInHierarchy()) continue;
        std::vector<engine::Text*> labels;
        o->GetComponentsInChildren(labels);
        for (const engine::Text* t : labels)
            if (t->gameObject().ActiveInHierarchy()) p += "|" + t->text();
    }
    if (const engine::GameObject* laid = probe_->Node(kBalloonSet + "/Balloons")) {
        int shown = 0;
        for (const engine::Transform* b : laid->transform().Children()) shown += b->gameObject().ActiveSelf() ? 1 : 0;
        p += "|" + std::to_string(shown);
    }
    return p;
}

engine::Routine Autoplayer::Watch() {
    std::string last = Progress();
    double since = engine::Time::TimeSinceStart();
    while (true) {
        co_await Seconds{1.0f};
        const std::string now = Progress();
        if (now != last) {
            last = now;
            since = engine::Time::TimeSinceStart();
            continue;
        }
        if (engine::Time::TimeSinceStart() - since < kStuckSeconds) continue;
        gaveUp_ = true;
        char line[96];
        std::snprintf(line, sizeof line, "autoplay: stuck for %.0f s on ", kStuckSeconds);
        const std::string message = line + ScreenName() + " (day " + std::to_string(daysDone_ + 1) + "), waiting for " + waitingFor_;
        if (options.stuck) options.stuck(message);
        engine::Application::Quit();
        co_return;
    }
}

std::string Autoplayer::StrayPopUp() const {
    for (const PopUp& p : PopUps())
        if (probe_->Visible(p.close)) return p.close;
    return {};
}

engine::Routine Autoplayer::Tap(glm::vec2 at) {
    // A finger cannot reach what is drawn off the screen.
    if (!content::SceneProbe::OnScreen(at)) {
        co_await NextFrame{};
        co_return;
    }
    Input::InjectPointerDown(at);
    co_await NextFrame{};
    Input::InjectPointerUp(at);
    co_await NextFrame{};
}

engine::Routine Autoplayer::TapNode(const std::string& path) { co_await Tap(probe_->Centre(path)); }

Play Autoplayer::NextPlay() {
    switch (options.skill) {
        case Skill::Perfect: return Play::Perfect;
        case Skill::Average: return Play::Average;
        case Skill::Poor: return Play::Poor;
        case Skill::Random: break;
    }
    return Play(engine::Random::Range(0, 3));
}

engine::Routine Autoplayer::Run() {
    co_await NextFrame{};
    while (daysDone_ < options.days && !gaveUp_) {
        co_await NextFrame{};
        if (probe_->Visible(kVideoBase)) {  // a video plays to its end
            waitingFor_ = "the video to end";
            continue;
        }
        if (probe_->Visible(kWelcomePanel + "/Close")) {
            waitingFor_ = "the welcome-back screen to take its answer";
            co_await AnswerWelcome();
            continue;
        }
        // A day's pay waiting on its level-up screen comes before anything else.
        if (probe_->Visible(kLevelUpPanel + "/Go")) {
            waitingFor_ = "the level-up screen to pay the day";
            co_await TakePay();
            continue;
        }
        // The day screen stays up under the next day's board: shop once the board is gone.
        if (shopping_ && probe_->Visible(kUpgradeBtn) && !probe_->Visible(kBoard)) {
            waitingFor_ = "the upgrades pop-up to sell";
            co_await BuyUpgrades();
            continue;
        }
        if (const std::string close = StrayPopUp(); !close.empty()) {
            waitingFor_ = ScreenName() + " to close";
            co_await TapNode(close);
            co_await Seconds{0.3f};
            continue;
        }
        if (probe_->Visible(kResultPanel + "/Close")) {
            waitingFor_ = "the result screen to close";
            co_await CloseResult();
            continue;
        }
        if (probe_->Visible(kSpoonScreen)) {
            waitingFor_ = "the spoon-feeding game to end";
            co_await PlaySpoon(NextPlay());
        } else if (probe_->Visible(kRattleScreen)) {
            waitingFor_ = "the rattle game to end";
            co_await PlayRattle(NextPlay());
        } else if (probe_->Visible(kRockingScreen)) {
            waitingFor_ = "the rocking-horse game to end";
            co_await PlayRocking(NextPlay());
        } else if (probe_->Visible(kBalloonScreen)) {
            waitingFor_ = "the balloon game to end";
            co_await PlayBalloons(NextPlay());
        } else if (probe_->Visible(kBoard + "/Next") || probe_->Visible(kBoard + "/Scroller")) {
            waitingFor_ = "the board to start the day";
            co_await ChooseBabies();
        } else if (probe_->Visible(kMenu + "/CorrectAction") || probe_->Visible(kMenu + "/WrongAction")) {
            // Nothing on the screen tells a person the need; the player reads which of the two
            // buttons the menu holds as the right one.
            waitingFor_ = "the action menu to start a care game";
            const bool wrong = options.skill == Skill::Random && probe_->Visible(kMenu + "/WrongAction") && engine::Random::Range(0, 5) == 0;
            co_await Seconds{0.3f};
            co_await TapNode(kMenu + (wrong ? "/WrongAction" : "/CorrectAction"));
            co_await Seconds{0.3f};
        } else if (probe_->Visible(kTutorialHand + "/Finger")) {
            waitingFor_ = "the baby the tutorial's hand points at to open its menu";
            co_await FollowTutorialHand();
        } else if (CryingBaby()) {
            waitingFor_ = "the crying baby to open its menu";
            co_await AnswerNeed();
        } else {
            waitingFor_ = "a baby to need something or the day to end";
            co_await Seconds{0.1f};  // nothing to do: a glance at the nursery ten times a second
        }
    }
    if (gaveUp_) co_return;
    const double s = engine::Time::TimeSinceStart();
    char line[160];
    std::snprintf(line, sizeof line, "played %d days in %.2f simulated seconds (%lld frames)", daysDone_, s,
                  engine::Time::FrameCount());
    options.print(line);
    engine::Application::Quit();
}

engine::Routine Autoplayer::ChooseBabies() {
    co_await Seconds{0.5f};
    for (int page : {1, 2, 0}) {
        for (int ad = 0; ad < 3; ++ad) {
            if (probe_->Visible(kBoard + "/Next")) break;
            const std::string select = kBoard + "/Scroller/Content/Page" + std::to_string(page) + "/Ad" + std::to_string(ad) + "/Select";
            if (!probe_->Visible(select)) continue;
            const glm::vec2 at = probe_->Centre(select);
            // Off the page in view: turn to its page first.
            if (at.x < 0 || at.x > float(engine::Screen::Width())) {
                co_await TapNode(kBoard + "/Pagination/Toggle" + std::to_string(page));
                co_await Seconds{0.5f};
            }
            co_await TapNode(select);
            co_await Seconds{0.2f};
        }
    }
    if (probe_->Visible(kBoard + "/Next")) co_await TapNode(kBoard + "/Next");
    co_await Seconds{0.5f};
}

// Where a person taps a baby, in screen pixels: the middle of its click collider, or, where a
// button or a marker is drawn over that, another part of the baby that shows (a tap on the
// button would open its pop-up instead).
glm::vec2 Autoplayer::TapPointOf(const engine::GameObject& baby) const {
    std::vector<engine::Collider*> colliders;
    baby.GetComponentsInChildren(colliders);
    const engine::Camera* cam = engine::Camera::Main();
    if (colliders.empty() || !cam) return glm::vec2(-1);
    const engine::Collider& c = *colliders.front();
    const glm::vec2 centre = ScreenOf(c.transform().TransformPoint(c.center));
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // The collider's reach on screen, measured from its centre to a point half a unit above.
    const float reach = glm::distance(centre, ScreenOf(c.transform().TransformPoint(c.center) + glm::vec3(0, 0.25f, 0)));
    for (float ring : {0.0f, 0.4f, 0.8f}) {
        for (int k = 0; k < (ring == 0.0f ? 1 : 8); ++k) {
            const float a = float(k) * 0.785398f;
            const glm::vec2 at = centre + ring * reach * glm::vec2(std::cos(a), std::sin(a));
            if (at.x < 1 || at.y < 1 || at.x > w - 1 || at.y > h - 1) continue;
            if (engine::UiEvents::TargetAt(gameObject().scene(), at)) continue;
            engine::RaycastHit hit;
            if (!engine::Physics::ScreenRaycast(*cam, at, hit)) continue;
            for (const engine::Transform* t = &hit.gameObject()->transform(); t; t = t->Parent())
                if (&t->gameObject() == &baby) return at;
        }
    }
    return centre;
}

// A new player does what the tutorial's hand shows, even the careless one: the baby it points
// at (the one drawn nearest the hand's mark) is tapped.
engine::Routine Autoplayer::FollowTutorialHand() {
    co_await Seconds{0.6f};  // a moment to read the caretaker's words
    const glm::vec2 mark = probe_->Centre(kTutorialHand);
    engine::GameObject* actors = gameObject().scene().Find(kActors);
    if (!actors) co_return;
    engine::GameObject* pointed = nullptr;
    float best = 0.0f;
    for (engine::Transform* a : actors->transform().Children()) {
        if (!a->gameObject().ActiveInHierarchy()) continue;
        const float d = glm::distance(ScreenOf(a->Position()), mark);
        if (!pointed || d < best) pointed = &a->gameObject(), best = d;
    }
    if (!pointed) co_return;
    co_await Tap(TapPointOf(*pointed));
    co_await Seconds{1.0f};  // the camera turns to the baby and the menu opens
}

engine::Routine Autoplayer::AnswerNeed() {
    engine::GameObject* baby = CryingBaby();
    if (!baby) co_return;
    // About one need in five is left to lapse by the careless player.
    if (options.skill == Skill::Random && engine::Random::Range(0, 5) == 0) {
        while (CryingBaby() == baby) co_await Seconds{0.25f};
        co_return;
    }
    co_await Seconds{0.4f};  // a person takes a moment to see it
    const glm::vec2 at = TapPointOf(*baby);
    if (at.x < 0) co_return;
    co_await Tap(at);
    co_await Seconds{1.0f};  // the camera turns to the baby and the menu opens
}

engine::Routine Autoplayer::CloseResult() {
    const std::string verdict = probe_->Label(kResultPanel + "/Score");
    co_await Seconds{0.6f};
    co_await TapNode(kResultPanel + "/Close");
    co_await Seconds{0.3f};
    // A tap that did not close it is tried again by the caller; the play is counted once.
    if (!probe_->Visible(kResultPanel + "/Close")) verdicts_.push_back(verdict);
}

engine::Routine Autoplayer::TakePay() {
    co_await Seconds{0.5f};
    int babies = 0;
    for (int i = 0; i < 8; ++i)
        if (probe_->Visible(kLevelUpPanel + "/Markers/Marker" + std::to_string(i))) ++babies;
    // The heading names the coming day: the one just completed is the day before it.
    const std::string heading = probe_->Label(kLevelUpPanel + "/DayNo");
    const int dayDone = std::atoi(heading.substr(heading.find(' ') + 1).c_str()) - 1;
    const std::string activities = probe_->Label(kLevelUpPanel + "/Activities");
    const int a = std::atoi(activities.c_str());
    // The balance the banner shows, in full: what the game keeps in its ledger.
    const engine::Credit before = content::ScreenReadout::Balance().value_or(engine::Credit(0));
    // Named first: a temporary string inside a co_await conditional is freed twice by g++ 12.
    const std::string answer = kLevelUpPanel + (TakeThree() ? "/3X" : "/Go");
    co_await TapNode(answer);
    co_await Seconds{0.3f};
    // Still up with no video: the tap was not taken (the start-up fade still covers the screen,
    // say); the caller comes back to it.
    if (probe_->Visible(kLevelUpPanel + "/Go") && !probe_->Visible(kVideoBase)) co_return;
    // The video plays to its end before the pay lands.
    while (probe_->Visible(kVideoBase)) co_await Seconds{0.1f};
    if (probe_->Visible(kLevelUpPanel + "/Go")) co_return;
    co_await NextFrame{};
    const engine::Credit after = content::ScreenReadout::Balance().value_or(engine::Credit(0));
    const engine::Credit paid = after - before;
    if (gaveUp_) co_return;
    ++daysDone_;
    options.print("day " + std::to_string(dayDone) + ": babies " + std::to_string(babies) + ", activities " +
                  std::to_string(a) + ", paid " + paid.get_str() + ", credits " + after.get_str() + ", verdicts " +
                  Join(verdicts_));
    verdicts_.clear();
    shopping_ = options.buy;
    co_await Seconds{1.5f};  // the hearts, then the next board
}

bool Autoplayer::TakeThree() {
    return options.take == Take::Three || (options.take == Take::Random && engine::Random::Range(0, 2) == 0);
}

// The welcome-back screen: the video (three times) or "Close" (once), as --take says.
engine::Routine Autoplayer::AnswerWelcome() {
    co_await Seconds{0.3f};
    const long long away = content::ScreenReadout::MinutesAway();
    const engine::Credit before = content::ScreenReadout::Balance().value_or(engine::Credit(0));
    // Named first: a temporary string inside a co_await conditional is freed twice by g++ 12.
    const std::string answer = TakeThree() ? kWelcomePanel + "/WatchVideo" : kWelcomePanel + "/Close";
    co_await TapNode(answer);
    co_await NextFrame{};
    // Still up with no video: the tap landed on the start-up fade; try again in a moment.
    if (probe_->Visible(kWelcomeBase) && !probe_->Visible(kVideoBase)) co_return;
    for (int i = 0; i < 6000 && probe_->Visible(kVideoBase); ++i) co_await Seconds{0.1f};
    const engine::Credit after = content::ScreenReadout::Balance().value_or(engine::Credit(0));
    options.print("welcome back: away " + std::to_string(away) + " min, paid " + engine::Credit(after - before).get_str() +
                  ", credits " + after.get_str());
}

// On the day screen after a day's pay: the upgrade pop-up, every affordable level bought with
// the idle track first each time, then "Close".
engine::Routine Autoplayer::BuyUpgrades() {
    shopping_ = false;
    co_await Seconds{0.5f};
    co_await TapNode(kUpgradeBtn);
    co_await Seconds{0.3f};
    auto affordable = [&](const char* track) {
        const engine::GameObject* o = gameObject().scene().Find(kUpgradePanel + "/" + track + "/Buy");
        const auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable && o->ActiveInHierarchy();
    };
    for (int guard = 0; content::ScreenReadout::Upgrade(true) && guard < 64; ++guard) {
        const bool idle = affordable("Idle");
        if (!idle && !affordable("Quest")) break;
        const engine::Credit price = content::ScreenReadout::Upgrade(idle)->nextPrice;
        const std::string buy = kUpgradePanel + (idle ? "/Idle/Buy" : "/Quest/Buy");
        co_await TapNode(buy);
        co_await Seconds{0.2f};
        const int level = content::ScreenReadout::Upgrade(idle).value_or(content::ScreenReadout::Track{}).level;
        options.print(std::string("bought ") + (idle ? "idle" : "quest") + " level " + std::to_string(level) + " for " +
                      price.get_str() + ", credits " + content::ScreenReadout::Balance().value_or(engine::Credit(0)).get_str());
    }
    const std::string close = kUpgradePanel + "/CloseUpgradePopUp";
    co_await TapNode(close);
    co_await Seconds{0.3f};
}

// ---- the four games ----

engine::Routine Autoplayer::PlaySpoon(Play how) {
    engine::Scene& scene = gameObject().scene();
    engine::Transform* spoon = &scene.Find(kSpoonSet + "/Spoon")->transform();
    const std::string feeds = kSpoonScreen + "/FeedsPanel/Feeds";
    const int max = std::atoi(probe_->Label(feeds).substr(probe_->Label(feeds).find(':') + 1).c_str());
    const int hits = how == Play::Perfect ? max : how == Play::Average ? max / 2 + 1 : max / 2;
    co_await WaitForStillView();
    const glm::vec3 start = spoon->Position();
    auto left = [&] { return std::atoi(probe_->Label(feeds).substr(probe_->Label(feeds).find(':') + 1).c_str()); };
    while (probe_->Visible(kSpoonScreen) && !probe_->Visible(kResultPanel + "/Close") && left() > 0) {
        engine::Transform* level = ActiveChild(&scene.Find(kSpoonSet)->transform(), "Level");
        engine::Transform* target = level ? level->Find("Mouth/Target") : nullptr;
        if (!target) co_return;
        glm::vec2 to = ScreenOf(target->Position());
        if (max - left() >= hits) to.y -= 0.15f * float(engine::Screen::Height());
        const int before = left();
        const glm::vec2 from = ScreenOf(spoon->Position());
        Input::InjectPointerDown(from);
        co_await NextFrame{};
        for (int k = 1; k <= 8; ++k) {
            Input::InjectPointerMove(from + (to - from) * (float(k) / 8.0f));
            co_await NextFrame{};
        }
        Input::InjectPointerUp(to);
        co_await NextFrame{};
        // It travels, is counted, and snaps back to where it started.
        for (int f = 0; f < 300 && left() == before && probe_->Visible(kSpoonScreen); ++f) co_await NextFrame{};
        for (int f = 0; f < 300 && glm::distance(spoon->Position(), start) > 1e-3f && probe_->Visible(kSpoonScreen); ++f) co_await NextFrame{};
        co_await Seconds{0.2f};
    }
    while (probe_->Visible(kSpoonScreen) && !probe_->Visible(kResultPanel + "/Close")) co_await Seconds{0.2f};
}

engine::Routine Autoplayer::PlayRattle(Play how) {
    engine::Scene& scene = gameObject().scene();
    engine::Transform* rattle = &scene.Find(kRattleSet + "/Rattle")->transform();
    engine::Transform* level = ActiveChild(&scene.Find(kRattleSet)->transform(), "Level");
    std::vector<engine::Transform*> points;
    for (engine::Transform* c : level ? level->Children() : std::vector<engine::Transform*>{})
        if (c->gameObject().Name().starts_with("Point") && c->gameObject().ActiveSelf()) points.push_back(c);
    const int n = int(points.size());
    const int todo = how == Play::Perfect ? n : how == Play::Average ? n / 2 + 1 : 0;
    co_await WaitForStillView();
    const float z = rattle->Position().z;
    if (todo > 0) {
        Input::InjectPointerDown(ScreenOf(rattle->Position()));
        co_await NextFrame{};
        for (int k = 0; k < todo; ++k) {
            const glm::vec3 p = points[size_t(k)]->Position();
            for (int f = 0; f < 4; ++f) {
                Input::InjectPointerMove(ScreenOf({p.x + 0.02f, p.y, z}));
                co_await NextFrame{};
            }
            for (int s = 0; s < 5 && points[size_t(k)]->gameObject().ActiveSelf(); ++s) {
                for (int f = 0; f < 3; ++f) { Input::InjectPointerMove(ScreenOf({p.x - 0.1f, p.y, z})); co_await NextFrame{}; }
                for (int f = 0; f < 3; ++f) { Input::InjectPointerMove(ScreenOf({p.x + 0.1f, p.y, z})); co_await NextFrame{}; }
            }
        }
        Input::InjectPointerUp(ScreenOf(rattle->Position()));
        co_await NextFrame{};
    }
    while (probe_->Visible(kRattleScreen) && !probe_->Visible(kResultPanel + "/Close")) co_await Seconds{0.2f};
}

engine::Routine Autoplayer::PlayRocking(Play how) {
    const std::string indicator = kRockingScreen + "/Meter/Indicator";
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    // The calm band is the green stretch of the meter; the player keeps the indicator in it,
    // for the whole play or, playing so-so, for about eight and a half seconds.
    const double seconds = how == Play::Perfect ? 1e9 : how == Play::Average ? 8.5 : 0;
    double inBand = 0;
    if (seconds > 0) {
        // Held still a moment first: the horse takes the press where it lands.
        Input::InjectPointerDown({w * 0.5f, h * 0.35f});
        for (int f = 0; f < 4; ++f) co_await NextFrame{};
    }
    while (probe_->Visible(kRockingScreen) && !probe_->Visible(kResultPanel + "/Close")) {
        const auto* rt = gameObject().scene().Find(indicator)->GetComponent<engine::RectTransform>();
        const float fill = rt->anchoredPosition.y / 290.0f;
        if (fill > 0.35f && fill < 0.65f) inBand += engine::Time::DeltaTime();
        if (inBand < seconds && fill < 0.48f) {
            for (float x : {0.6f, 0.72f, 0.72f, 0.6f, 0.5f, 0.5f}) {
                Input::InjectPointerMove({w * x, h * 0.35f});
                co_await NextFrame{};
                if (fill > 0.35f && fill < 0.65f) inBand += engine::Time::DeltaTime();
            }
        } else {
            co_await NextFrame{};
        }
    }
    if (seconds > 0) Input::InjectPointerUp({w * 0.5f, h * 0.35f});
    co_await NextFrame{};
}

engine::Routine Autoplayer::PlayBalloons(Play how) {
    engine::Scene& scene = gameObject().scene();
    engine::Transform* nozzle = &scene.Find(kBalloonSet + "/PumpStand/SpawnPoint")->transform();
    const float target = how == Play::Perfect ? 2.2f : how == Play::Average ? 1.6f : 0.0f;
    co_await Seconds{0.5f};
    while (probe_->Visible(kBalloonScreen + "/Blow")) {
        engine::Transform* balloon = nozzle->ChildCount() > 0 ? nozzle->GetChild(0) : nullptr;
        // The balloon drawn on the pump, pumped to the size wanted and tied.
        if (balloon && probe_->Visible(kBalloonScreen + "/Blow/Tie")) {
            while (balloon->localScale.x < target) {
                const glm::vec2 top = probe_->Centre(kBalloonScreen + "/Blow/Pump/Handle");
                const float travel = 100.0f * engine::Canvas::ScaleFactor();
                Input::InjectPointerDown(top);
                co_await NextFrame{};
                for (int k = 1; k <= 5; ++k) { Input::InjectPointerMove(top - glm::vec2(0, travel * float(k) / 5.0f)); co_await NextFrame{}; }
                for (int k = 4; k >= 0; --k) { Input::InjectPointerMove(top - glm::vec2(0, travel * float(k) / 5.0f)); co_await NextFrame{}; }
                Input::InjectPointerUp(top);
                co_await NextFrame{};
            }
            co_await TapNode(kBalloonScreen + "/Blow/Tie");
        }
        co_await Seconds{1.2f};  // it floats away and the next comes
    }
    // The laid-out balloons, popped with taps where they are drawn.
    co_await Seconds{0.5f};
    engine::Transform* laid = &scene.Find(kBalloonSet + "/Balloons")->transform();
    for (int guard = 0; guard < 12 && probe_->Visible(kBalloonScreen) && !probe_->Visible(kResultPanel + "/Close"); ++guard) {
        engine::Transform* next = ActiveChild(laid, "Balloon");
        if (!next) {
            co_await Tap({float(engine::Screen::Width()) * 0.5f, 20});  // all gone: a tap ends it
        } else {
            std::vector<engine::Collider*> c;
            next->gameObject().GetComponentsInChildren(c);
            co_await Tap(ScreenOf(c.empty() ? next->Position() : next->TransformPoint(c.front()->center)));
        }
        co_await Seconds{0.3f};
    }
    while (probe_->Visible(kBalloonScreen) && !probe_->Visible(kResultPanel + "/Close")) co_await Seconds{0.2f};
}

} // namespace autoplay
