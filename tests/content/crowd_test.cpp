// The nursery's background figures keep their limbs to themselves: with every waiting spot taken,
// each pose a parent can play (seated or standing, as its spot says), at every moment of it,
// keeps its arms and legs out of every other figure — the other parents in any of their poses,
// and the caretaker in any of hers. Poses are played through whole and compared as envelopes,
// since the idle variants start at random moments and may line up any way.
#include "harness/nursery.h"

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/caretaker_char.h"
#include "game/day/day_manager.h"
#include "game/world/npc_object.h"
#include "game/world/waiting_parents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::PrimitiveType;

struct Ball {
    glm::vec3 at;
    float radius;
    std::string part;  // the shape's name, for the message
};

struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
    void Add(const Ball& b) {
        lo = glm::min(lo, b.at - glm::vec3(b.radius));
        hi = glm::max(hi, b.at + glm::vec3(b.radius));
    }
    bool Touches(const Ball& b) const {
        return glm::all(glm::greaterThanEqual(b.at + glm::vec3(b.radius), lo)) && glm::all(glm::lessThanEqual(b.at - glm::vec3(b.radius), hi));
    }
};

// Where a figure is, as balls: spheres as one, capsules as a row of balls along their axis
// close enough to cover them. A shape below one of `limbJoints` is a limb.
struct Envelope {
    std::vector<Ball> limbs, all;
};

void Collect(const engine::Transform& t, bool inLimb, const std::vector<std::string>& limbJoints, Envelope& out) {
    const std::string& name = t.gameObject().Name();
    inLimb = inLimb || std::find(limbJoints.begin(), limbJoints.end(), name) != limbJoints.end();
    if (const auto* r = t.gameObject().GetComponent<engine::MeshRenderer>()) {
        const glm::vec3 c = t.TransformPoint({0, 0, 0});
        const float radius = std::max(glm::distance(t.TransformPoint({0.5f, 0, 0}), c), glm::distance(t.TransformPoint({0, 0, 0.5f}), c));
        std::vector<Ball> balls;
        if (r->mesh == engine::Meshes::Primitive(PrimitiveType::Sphere)) {
            balls.push_back({c, radius, name});
        } else if (r->mesh == engine::Meshes::Primitive(PrimitiveType::Capsule)) {
            const glm::vec3 axis = t.TransformPoint({0, 1, 0}) - c;  // to the tip of the cap
            const float half = std::max(0.0f, glm::length(axis) - radius);
            const glm::vec3 dir = glm::length(axis) > 0 ? glm::normalize(axis) : glm::vec3(0, 1, 0);
            const int n = 1 + int(std::ceil(2.0f * half / (0.5f * radius)));
            for (int i = 0; i <= n; ++i) balls.push_back({c + dir * (-half + 2.0f * half * float(i) / float(n)), radius, name});
        }
        for (const Ball& b : balls) {
            out.all.push_back(b);
            if (inLimb) out.limbs.push_back(b);
        }
    }
    for (int i = 0; i < t.ChildCount(); ++i) Collect(*t.GetChild(i), inLimb, limbJoints, out);
}

// Plays each state whose name starts with `prefix` (every state for an empty prefix) through
// once and a little more, sampling the figure every tenth of a second.
Envelope Sweep(engine::GameObject& figure, engine::Animator& anim, const std::string& prefix) {
    static const std::vector<std::string> kLimbJoints{"ArmL", "ArmR", "LegL", "LegR"};
    Envelope e;
    const auto& states = anim.controller()->Layers()[0].states;
    for (size_t s = 0; s < states.size(); ++s) {
        if (states[s].name.rfind(prefix, 0) != 0) continue;
        anim.Play(int(s), 0, 0.0f);
        for (float t = 0; t <= states[s].length + 0.3f; t += 0.1f) {
            anim.Evaluate(0.1f);
            Collect(figure.transform(), false, kLimbJoints, e);
        }
    }
    return e;
}

TEST(Crowd, NoLimbReachesIntoAnotherFigureInAnyPose) {
    support::Nursery n;
    n.SaveReturningPlayer();
    n.SaveDaysPlayed(12);  // four babies: every waiting spot is taken
    ASSERT_TRUE(n.BeginDay());
    n.RunSeconds(1.5);  // everyone has sat down or stood up
    auto* waiting = n.scene.FindObjectOfTypeIncludingInactive<game::WaitingParents>();
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->Parents().size(), 3u);
    auto* day = game::DayManager::Instance();
    ASSERT_TRUE(day && day->caretaker);

    struct Figure {
        std::string name;
        Envelope e;
    };
    std::vector<Figure> figures;
    for (size_t i = 0; i < waiting->Parents().size(); ++i) {
        game::NpcObject* p = waiting->Parents()[i];
        figures.push_back({"parent " + std::to_string(i) + (p->isSit ? " (seated)" : " (standing)"),
                           Sweep(p->gameObject(), *p->GetAnim(), p->isSit ? "Sit" : "Stand")});
    }
    engine::GameObject& carer = day->caretaker->gameObject();
    auto* carerAnim = carer.GetComponentInChildren<engine::Animator>(true);
    ASSERT_TRUE(carerAnim);
    figures.push_back({"the caretaker", Sweep(carer, *carerAnim, "")});

    for (const Figure& a : figures) {
        Box reach;
        for (const Ball& b : a.e.limbs) reach.Add(b);
        for (const Figure& b : figures) {
            if (&a == &b) continue;
            // Only what lies within the limbs' reach can be touched by them.
            std::vector<const Ball*> near;
            for (const Ball& x : b.e.all)
                if (reach.Touches(x)) near.push_back(&x);
            float worst = 1e9f;
            const Ball *limb = nullptr, *other = nullptr;
            for (const Ball& l : a.e.limbs)
                for (const Ball* x : near) {
                    const float gap = glm::distance(l.at, x->at) - l.radius - x->radius;
                    if (gap < worst) worst = gap, limb = &l, other = x;
                }
            if (!limb) continue;
            EXPECT_GE(worst, -0.005f) << a.name << "'s " << limb->part << " goes " << -worst << " into " << b.name << "'s "
                                      << other->part;
        }
    }
}

} // namespace
