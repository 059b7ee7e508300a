// Transforms: world pose across re-parenting, Euler angles, look rotations, finding by path.
#include "engine/runtime_fixture.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {

// Absolute tolerance for each component, wide enough for the rounding that float rotations and
// nested transforms add up.
constexpr float kTol = 1e-4f;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float tol = kTol) {
    // Each axis is compared on its own, and a NaN in either vector fails because its comparison is
    // false.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

// Same rotation: q and -q are one rotation.
::testing::AssertionResult SameRotation(glm::quat a, glm::quat b) {
    // The dot of two unit quaternions is the cosine of half the angle between the rotations, so
    // this limit accepts a difference of about half a degree. Normalizing first keeps a drifted
    // length from changing the result.
    if (std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ";
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

} // namespace

// The pair is the old parent's pose and the new parent's. All scales used are uniform: an uneven
// scale under a rotated parent can shear, which a position, rotation and scale cannot express.
class ReparentTest : public RuntimeTest, public ::testing::WithParamInterface<std::pair<Pose, Pose>> {};

TEST_P(ReparentTest, WorldPoseStaysWhenAskedAndLocalPoseOtherwise) {
    const auto [oldParentPose, newParentPose] = GetParam();
    auto place = [](Transform& t, const Pose& p) {
        t.localPosition = p.position;
        t.SetLocalEulerAngles(p.euler);
        t.localScale = p.scale;
    };
    Transform& oldParent = scene.CreateObject("old")->transform();
    Transform& newParent = scene.CreateObject("new")->transform();
    place(oldParent, oldParentPose);
    place(newParent, newParentPose);
    Transform& t = scene.CreateObject("t", &oldParent)->transform();
    place(t, Pose{{1, 2, 3}, {10, 20, 30}, {2, 2, 2}});

    // Read before the move, to compare with afterwards. In the third pair the world position is
    // (1,2,3) + 2 * (1,2,3) = (3,6,9) and the world scale 2 * 2 = 4; under a parent of scale 0.5
    // the local scale must become 8 to keep it.
    const glm::vec3 worldPos = t.Position();
    const glm::quat worldRot = t.Rotation();
    const glm::vec3 worldScale = t.LossyScale();
    t.SetParent(&newParent, true);
    EXPECT_EQ(t.Parent(), &newParent);
    EXPECT_TRUE(Near(t.Position(), worldPos));
    EXPECT_TRUE(SameRotation(t.Rotation(), worldRot));
    EXPECT_TRUE(Near(t.LossyScale(), worldScale));

    // The first move has rewritten the local pose, so it is read again. With no parent, local and
    // world position are the same, which is why Position can be compared with it.
    const glm::vec3 local = t.localPosition;
    t.SetParent(nullptr, false);
    EXPECT_EQ(t.Parent(), nullptr);
    EXPECT_TRUE(Near(t.Position(), local)) << "without worldPositionStays the local pose is kept";
    // Detaching must make the object a root again, or the scene could not find it by its bare
    // name.
    EXPECT_EQ(scene.Find("t"), &t.gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Poses, ReparentTest,
    ::testing::Values(std::pair{Pose{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, Pose{{5, -1, 2}, {0, 0, 0}, {1, 1, 1}}},
                      std::pair{Pose{{1, 0, 0}, {0, 90, 0}, {1, 1, 1}}, Pose{{0, 3, 0}, {45, 0, 10}, {1, 1, 1}}},
                      std::pair{Pose{{1, 2, 3}, {0, 0, 0}, {2, 2, 2}}, Pose{{-4, 0, 7}, {0, -30, 0}, {0.5f, 0.5f, 0.5f}}}));

TEST_F(RuntimeTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* o = scene.CreateObject("o");
    AddProbe(o, "o");
    o->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_EQ(steps.back(), "o.OnDisable");
    // The object's own active flag was never touched, so leaving the inactive parent is enough to
    // make it active again without SetActive.
    o->transform().SetParent(nullptr);
    EXPECT_TRUE(o->ActiveInHierarchy());
}

// A loop would make any walk up the parents endless. The refused call changes nothing: a stays a
// root and b stays its child.
TEST_F(RuntimeTest, SetParentRefusesACycle) {
    Transform& a = scene.CreateObject("a")->transform();
    Transform& b = scene.CreateObject("b", &a)->transform();
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST(TransformEuler, RoundTripsToTheSameRotation) {
    const glm::vec3 cases[] = {{0, 0, 0},     {30, 45, 60},  {-10, 200, 5}, {89, 10, 0},  {90, 30, 0},
                               {270, 0, 45},  {0, -90, 0},   {180, 0, 0},   {12, 350, 359}};
    for (const glm::vec3& d : cases) {
        const glm::quat q = EulerToQuat(d);
        const glm::vec3 back = QuatToEuler(q);
        // Rotations are compared instead of angles because several triples can describe one
        // rotation: at a pitch of 90 or 270, yaw and roll turn about the same axis.
        EXPECT_TRUE(SameRotation(EulerToQuat(back), q)) << d.x << ", " << d.y << ", " << d.z;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0.0f && back[i] < 360.0f) << "angles come back in 0..360";
    }
    // Away from those pitches, these angles come back as themselves, with negative ones wrapped:
    // -10 becomes 350 and -20 becomes 340.
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({30, 45, 60})), {30, 45, 60}, 1e-3f));
    EXPECT_TRUE(Near(QuatToEuler(EulerToQuat({-10, -20, 0})), {350, 340, 0}, 1e-3f));
}

TEST(TransformEuler, AxesFollowTheLeftHandedConvention) {
    // Forward is +z; yaw +90 turns it to +x; pitch +90 turns it down; roll turns up towards -x.
    struct Case {
        glm::vec3 euler, forward, up;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
                          {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                          {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}}};
    // No game object is needed to turn a transform. Setting the angles replaces the whole
    // rotation, so one transform serves every row without the turns adding up.
    Transform t(nullptr);
    for (const Case& c : cases) {
        t.SetLocalEulerAngles(c.euler);
        EXPECT_TRUE(Near(t.Forward(), c.forward));
        EXPECT_TRUE(Near(t.Up(), c.up));
    }
}

TEST(TransformLook, LookRotationFacesTheDirection) {
    // Includes directions that are not unit length, and straight up and down, where the direction
    // is parallel to the up axis and a cross product of the two is zero and gives no right vector.
    const glm::vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -3}, {1, 1, 1}, {-2, 0.5f, 4}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& d : dirs) {
        const glm::quat q = LookRotation(d);
        EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), glm::normalize(d))) << d.x << ", " << d.y << ", " << d.z;
        const glm::vec3 right = q * glm::vec3(1, 0, 0);
        EXPECT_NEAR(right.y, 0.0f, kTol) << "no roll: right stays level";
    }
    // The glm constructor takes w first, so this is the identity rotation.
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0))) << "no direction: no rotation";
}

// The parent is both turned and moved so that world and local directions differ; a rotation
// computed in world space but stored as local would be 45 degrees off. The child stands at about
// (2.41, 0, 1.41) in the world.
TEST_F(RuntimeTest, LookAtPointsForwardAtTheTarget) {
    Transform& parent = scene.CreateObject("parent")->transform();
    parent.SetLocalEulerAngles({0, 45, 0});
    parent.localPosition = {1, 0, 0};
    Transform& t = scene.CreateObject("t", &parent)->transform();
    t.localPosition = {0, 0, 2};
    const glm::vec3 target{5, 3, -2};
    t.LookAt(target);
    EXPECT_TRUE(Near(t.Forward(), glm::normalize(target - t.Position())));
}

TEST_F(RuntimeTest, FindWalksPathsIncludingInactiveObjects) {
    GameObject* ui = scene.CreateObject("UI");
    // A search that settled on the first "Panel" would miss the title, so the walk has to try the
    // next child of the same name.
    GameObject* first = scene.CreateObject("Panel", &ui->transform());   // has no "Title"
    GameObject* second = scene.CreateObject("Panel", &ui->transform());
    GameObject* title = scene.CreateObject("Title", &second->transform());
    second->SetActive(false);
    scene.CreateObject("UI");  // a second root of the same name

    // A path must start at a root and name every level, so "Panel" and "UI/Title" give null. Where
    // names repeat, the one created first wins, and the title is found although its parent is
    // inactive.
    const std::pair<const char*, GameObject*> cases[] = {
        {"UI", ui}, {"UI/Panel", first}, {"UI/Panel/Title", title}, {"UI/Title", nullptr},
        {"Panel", nullptr}, {"UI/Panel/Title/More", nullptr}, {"Nothing", nullptr}};
    for (const auto& [path, expected] : cases) EXPECT_EQ(scene.Find(path), expected) << path;
    // Called on a transform, the path starts at its children, so its own name is left out.
    EXPECT_EQ(ui->transform().Find("Panel/Title"), &title->transform());
    EXPECT_EQ(title->transform().Find(""), nullptr);
}
