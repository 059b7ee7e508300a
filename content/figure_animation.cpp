/*
 * Defines the animation of the babies and the caretaker as two controllers, each built once on
 * first use and then shared. A builder registers parts and parameters, adds states whose pose
 * functions compute moves and turns from the time, and last adds the transitions, which need the
 * indices the earlier calls returned. Baby poses run until a parameter changes them, while short
 * one-shots play once and blend back to a pose. The caretaker simply switches between three states
 * by trigger.
 */
#include "content/figure_animation.h"

#include <cmath>
#include <string>
#include <utility>

namespace content {

using namespace engine;

namespace {

// One full turn in radians, so that Wave can take its rate in cycles per second.
constexpr float kTau = 6.2831853f;

// Swings between -1 and 1 and starts at 0. For example, Wave(0.625, 0.4) is a quarter of a cycle
// and gives 1.
float Wave(float t, float hz) { return std::sin(t * hz * kTau); }
// 0 -> 1 -> 0 over a one-shot's normalised time.
AnimStateDesc OneShot(std::string name, float length, PoseFn pose) {
    // Not looping only stops the repeat. Leaving the state needs its own exit transition, added at
    // the end of the controller.
    return {.name = std::move(name), .pose = std::move(pose), .length = length, .loop = false};
}

float Bump(float n) { return std::sin(std::min(1.0f, std::max(0.0f, n)) * 3.1415926f); }

// Indices handed out by AddPart. The pose functions capture the struct by value, because they
// outlive the builder that fills it.
struct BabyParts {
    int model, head, armL, armR, legL, legR;
};

// The legs of the rest figure reach forward (seated); standing and riding turn them.
void Seated(const BabyParts& b, Pose& p, float height, float t) {
    // The bob repeats every 2.5 seconds and the head sway every 4, so the two drift apart and the
    // idle looks less mechanical.
    p.Move(b.model, {0, height + 0.004f * Wave(t, 0.4f), 0});
    p.Turn(b.head, {0, 0, 2.0f * Wave(t, 0.25f)});
}

} // namespace

std::shared_ptr<const AnimatorController> BabyController() {
    // The initialiser runs on the first call only, and later calls return the same object. As the
    // controller is shared, its poses use nothing but their context and captured constants, and
    // hold no data about a single figure.
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        // Braced initialisers run from left to right, so the parts are registered in this order
        // and land in the matching fields. The head index belongs to the part called "main_body".
        const BabyParts b{c->AddPart("Model"), c->AddPart("main_body"), c->AddPart("ArmL"),
                          c->AddPart("ArmR"), c->AddPart("LegL"), c->AddPart("LegR")};
        // The transitions below compare with 0 and above, so the starting value -1 matches none of
        // them.
        for (const char* name : {"CharPose", "ChairAction", "FloorAction", "StandAction", "ChairCryClap", "FloorCryClap",
                                 "DressPose", "SayYes", "SayNo"})
            c->AddInteger(name, -1);
        for (const char* name : {"SetPlayerHorse", "ChairCry", "ChairNotEat", "FloorNotEat", "Turn", "GameFinish"})
            c->AddTrigger(name);

        const int base = c->AddLayer("Base");
        const int chair = c->AddState(base, {.name = "Chair", .pose = [b](const AnimContext& a, Pose& p) {
            Seated(b, p, kChairSeatHeight, a.time);
        }});
        const int floor = c->AddState(base, {.name = "Floor", .pose = [b](const AnimContext& a, Pose& p) {
            Seated(b, p, 0.02f, a.time);
            p.Turn(b.legL, {0, -20, 0});
            p.Turn(b.legR, {0, 20, 0});
        }});
        // Turning the legs by -90 brings them from forward to upright, and the model is raised to
        // about 0.2 to make room for them. StandSway and Turn repeat both values; change them
        // together, or the figure will jump between these states.
        const int stand = c->AddState(base, {.name = "Stand", .pose = [b](const AnimContext& a, Pose& p) {
            p.Move(b.model, {0, 0.2f + 0.006f * Wave(a.time, 0.5f), 0});
            p.Turn(b.legL, {-90, 0, 0});
            p.Turn(b.legR, {-90, 0, 0});
            p.Turn(b.model, {0, 0, 2.5f * Wave(a.time, 0.3f)});
        }});
        // The legs turn only part of the way down and spread by 25 to either side, with opposite
        // signs because left and right mirror each other.
        const int horse = c->AddState(base, {.name = "Horse", .pose = [b](const AnimContext& a, Pose& p) {
            p.Move(b.model, {0, 0.02f, 0});
            p.Turn(b.legL, {-40, 0, 25});
            p.Turn(b.legR, {-40, 0, -25});
            p.Turn(b.armL, {-50, 0, 0});
            p.Turn(b.armR, {-50, 0, 0});
            p.Turn(b.head, {3.0f * Wave(a.time, 0.8f), 0, 0});
        }});
        // Idle variants in the chair: a head tilt, a wave, a bounce; on the floor and standing
        // a sway. One pass each, then back to the pose.
        const int tilt = c->AddState(base, OneShot("ChairTilt", 1.2f, [b](const AnimContext& a, Pose& p) {
            Seated(b, p, kChairSeatHeight, a.time);
            p.Turn(b.head, {0, 0, 16.0f * Bump(a.normalizedTime)});
        }));
        const int wave = c->AddState(base, OneShot("ChairWave", 1.4f, [b](const AnimContext& a, Pose& p) {
            Seated(b, p, kChairSeatHeight, a.time);
            // The first term raises the arm and the second shakes it; both fade with Bump.
            // Halfway, at time 0.7, Bump is 1 and the shake is at -1, so the angle is 120 - 18 =
            // 102.
            p.Turn(b.armR, {0, 0, 120.0f * Bump(a.normalizedTime) + 18.0f * Wave(a.time, 2.5f) * Bump(a.normalizedTime)});
        }));
        const int bounce = c->AddState(base, OneShot("ChairBounce", 1.0f, [b](const AnimContext& a, Pose& p) {
            // abs turns both halves of the sine into upward hops, so 2 cycles give four hops in
            // the one second. Bump makes the middle ones highest, and the seat height is never
            // undercut by them.
            Seated(b, p, kChairSeatHeight + 0.05f * std::abs(Wave(a.time, 2.0f)) * Bump(a.normalizedTime), a.time);
        }));
        const int sway = c->AddState(base, OneShot("FloorSway", 1.6f, [b](const AnimContext& a, Pose& p) {
            Seated(b, p, 0.02f, a.time);
            // Driven by normalised time, so there is exactly one swing to each side whatever the
            // length, and it ends back at 0.
            p.Turn(b.model, {0, 0, 8.0f * Wave(a.normalizedTime, 1.0f)});
        }));
        const int standSway = c->AddState(base, OneShot("StandSway", 1.6f, [b](const AnimContext& a, Pose& p) {
            p.Move(b.model, {0, 0.2f, 0});
            p.Turn(b.legL, {-90, 0, 0});
            p.Turn(b.legR, {-90, 0, 0});
            p.Turn(b.model, {0, 10.0f * Wave(a.normalizedTime, 1.0f), 0});
        }));
        // Cry (head shakes, fists up) and clap (hands meet), seated or on the floor.
        auto cry = [b](float height) {
            // The height is captured by value, since the returned function runs long after cry has
            // returned. That lets one recipe serve both the chair and the floor.
            return [b, height](const AnimContext& a, Pose& p) {
                Seated(b, p, height, a.time);
                p.Turn(b.head, {0, 14.0f * Wave(a.time, 3.0f), 0});
                p.Turn(b.armL, {-60, 0, -10});
                p.Turn(b.armR, {-60, 0, 10});
            };
        };
        auto clap = [b](float height) {
            return [b, height](const AnimContext& a, Pose& p) {
                Seated(b, p, height, a.time);
                // Maps the sine from -1..1 to 0..1, so the arms never cross the middle: 0 brings
                // them together and 1 spreads each by 30. At time 0 each stands at 15.
                const float open = 0.5f + 0.5f * Wave(a.time, 3.0f);
                p.Turn(b.armL, {-70, 0, -30.0f * open});
                p.Turn(b.armR, {-70, 0, 30.0f * open});
            };
        };
        const int chairCry = c->AddState(base, {.name = "ChairCry", .pose = cry(kChairSeatHeight), .length = 1.5f, .loop = false});
        const int chairClap = c->AddState(base, {.name = "ChairClap", .pose = clap(kChairSeatHeight), .length = 1.5f, .loop = false});
        const int floorCry = c->AddState(base, {.name = "FloorCry", .pose = cry(0.02f), .length = 1.5f, .loop = false});
        const int floorClap = c->AddState(base, {.name = "FloorClap", .pose = clap(0.02f), .length = 1.5f, .loop = false});
        const int refuse = c->AddState(base, OneShot("NotEat", 1.0f, [b](const AnimContext& a, Pose& p) {
            Seated(b, p, kChairSeatHeight, a.time);
            // Two shakes in the second, strongest near the middle: at time 0.375 the sine is -1
            // and Bump about 0.92, which gives roughly -23 degrees.
            p.Turn(b.head, {0, 25.0f * Wave(a.time, 2.0f) * Bump(a.normalizedTime), 0});
        }));
        const int turn = c->AddState(base, OneShot("Turn", 1.0f, [b](const AnimContext& a, Pose& p) {
            p.Move(b.model, {0, 0.2f, 0});
            p.Turn(b.legL, {-90, 0, 0});
            p.Turn(b.legR, {-90, 0, 0});
            // Turns at an even rate and ends at 360, the same facing as at the start.
            p.Turn(b.model, {0, 360.0f * a.normalizedTime, 0});
        }));

        // The first six transitions name no source state, while the idle variants and reactions
        // after them each start from one pose only.
        c->AddTransition(base, {.to = chair, .conditions = {IntEquals("CharPose", 0)}});
        c->AddTransition(base, {.to = floor, .conditions = {IntEquals("CharPose", 1)}});
        c->AddTransition(base, {.to = stand, .conditions = {IntEquals("CharPose", 2)}});
        c->AddTransition(base, {.to = horse, .conditions = {Triggered("SetPlayerHorse")}});
        c->AddTransition(base, {.to = chairCry, .conditions = {Triggered("ChairCry")}});
        c->AddTransition(base, {.to = turn, .conditions = {Triggered("Turn")}});
        c->AddTransition(base, {.from = chair, .to = tilt, .conditions = {IntEquals("ChairAction", 0)}});
        c->AddTransition(base, {.from = chair, .to = wave, .conditions = {IntEquals("ChairAction", 1)}});
        c->AddTransition(base, {.from = chair, .to = bounce, .conditions = {IntEquals("ChairAction", 2)}});
        // ChairCry can be entered in two ways, by the trigger above or by the value 0 here; both
        // play the same state and share its exit.
        c->AddTransition(base, {.from = chair, .to = chairCry, .conditions = {IntEquals("ChairCryClap", 0)}});
        c->AddTransition(base, {.from = chair, .to = chairClap, .conditions = {IntEquals("ChairCryClap", 1)}});
        c->AddTransition(base, {.from = chair, .to = refuse, .conditions = {Triggered("ChairNotEat")}});
        c->AddTransition(base, {.from = floor, .to = sway, .conditions = {IntEquals("FloorAction", 0)}});
        c->AddTransition(base, {.from = floor, .to = floorCry, .conditions = {IntEquals("FloorCryClap", 0)}});
        c->AddTransition(base, {.from = floor, .to = floorClap, .conditions = {IntEquals("FloorCryClap", 1)}});
        c->AddTransition(base, {.from = floor, .to = refuse, .conditions = {Triggered("FloorNotEat")}});
        c->AddTransition(base, {.from = stand, .to = standSway, .conditions = {IntEquals("StandAction", 0)}});
        // These exits have no condition and are taken when the one-shot has played through. A new
        // one-shot must join one of the three lists, or nothing will bring it back to its pose.
        for (int back : {tilt, wave, bounce, chairCry, chairClap, refuse})
            c->AddTransition(base, {.from = back, .to = chair, .exitTime = 1.0f, .blendSeconds = 0.25f});
        for (int back : {sway, floorCry, floorClap})
            c->AddTransition(base, {.from = back, .to = floor, .exitTime = 1.0f, .blendSeconds = 0.25f});
        for (int back : {standSway, turn})
            c->AddTransition(base, {.from = back, .to = stand, .exitTime = 1.0f, .blendSeconds = 0.25f});

        // Layer 1 breathes on top of every pose; the end-of-game animation turns it off.
        const int breath = c->AddLayer("Breath", LayerBlend::Additive, 1.0f);
        // Scales the height by at most 1.5 percent around 1, one breath in just under 3 seconds.
        c->AddState(breath, {.name = "Breathe", .pose = [b](const AnimContext& a, Pose& p) {
            p.Stretch(b.model, {1.0f, 1.0f + 0.015f * Wave(a.time, 0.35f), 1.0f});
        }});
        // Has no pose, so the layer adds nothing once it is here. No transition leads back to
        // Breathe.
        const int finish = c->AddState(breath, {.name = "GameFinish", .length = 1.0f, .loop = false});
        c->AddTransition(breath, {.to = finish, .conditions = {Triggered("GameFinish")}});
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return shared;
}

// Works with triggers alone: no state has a timed exit, so Happy and Sad last until another
// trigger is set.
std::shared_ptr<const AnimatorController> CaretakerController() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        const int figure = c->AddPart("Figure");
        const int head = c->AddPart("Head");
        c->AddTrigger("Idle");
        c->AddTrigger("Happy");
        c->AddTrigger("Sad");
        const int base = c->AddLayer("Base");
        const int idle = c->AddState(base, {.name = "Idle", .pose = [=](const AnimContext& a, Pose& p) {
            p.Turn(figure, {0, 0, 2.5f * Wave(a.time, 0.3f)});
            // The head turns at half the rate of the body's sway, one look around in about 6.7
            // seconds.
            p.Turn(head, {0, 6.0f * Wave(a.time, 0.15f), 0});
        }});
        // A happy jump, twice, then a beaming sway; a slump with the head down.
        const int happy = c->AddState(base, {.name = "Happy", .pose = [=](const AnimContext& a, Pose& p) {
            // abs gives one hop per half cycle, about 0.59 seconds each. Two hops are done at
            // about 1.18, just before the cut at 1.2, so the figure is almost down when the jump
            // stops; the sway below carries on.
            const float jump = a.time < 1.2f ? std::abs(Wave(a.time, 0.85f)) : 0.0f;
            p.Move(figure, {0, 0.22f * jump, 0});
            p.Turn(figure, {0, 0, 4.0f * Wave(a.time, 0.6f)});
            p.Turn(head, {-8, 0, 0});
        }});
        const int sad = c->AddState(base, {.name = "Sad", .pose = [=](const AnimContext& a, Pose& p) {
            p.Move(figure, {0, -0.05f, 0});
            p.Turn(figure, {10, 0, 0});
            // The head stays bowed between 20 and 24 degrees, so the slump keeps a little
            // movement.
            p.Turn(head, {22.0f + 2.0f * Wave(a.time, 0.2f), 0, 0});
        }});
        c->AddTransition(base, {.to = idle, .conditions = {Triggered("Idle")}});
        c->AddTransition(base, {.to = happy, .conditions = {Triggered("Happy")}});
        c->AddTransition(base, {.to = sad, .conditions = {Triggered("Sad")}});
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return shared;
}

} // namespace content
