// Ray casts: the nearest collider on the masked layers wins, whatever its shape, turn or scale;
// inactive, disabled, flat (a zero or non-finite scale) and behind-the-ray colliders are never
// hit, nor one the ray starts inside;
// a camera's ray through a screen point lands on what is drawn there.
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace engine;

namespace {

// Builds small scenes of colliders and casts rays through them, checking which object is hit first
// and how far away. Shape() puts a collider into the fixture's scene, CastZ() shoots along +z,
// turns the result into an object name and leaves the full hit in `last`. The cases in the table
// run through one parameterised test, each with a fixture and scene of its own, so no collider
// carries over between them. The tests after it need more than one cast or a camera: ties,
// destruction and picking through a screen point.
class RaycastTest : public ::testing::Test {
public:  // the case table builds through Shape
    // Makes a parentless object, so `pos` is also its world position, and returns the collider for
    // the caller to adjust. The scene keeps the object; the pointer is good only until that object
    // is destroyed.
    template <class T>
    T* Shape(const std::string& name, glm::vec3 pos, int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->transform().localPosition = pos;
        o->layer = layer;
        return o->AddComponent<T>();
    }
    // Name of the object hit along +z from the origin line x = y = 0 (or nothing).
    std::optional<std::string> CastZ(glm::vec3 from, unsigned mask = kAllLayers, float maxDistance = Physics::kInfinity) {
        RaycastHit hit;
        if (!Physics::Raycast(Ray{from, {0, 0, 1}}, hit, maxDistance, mask)) return std::nullopt;
        // Kept only on a hit: after a miss `last` still holds the previous one, so look at the
        // returned name before reading it.
        last = hit;
        return hit.gameObject()->Name();
    }
    Scene scene;
    RaycastHit last;
};

// One row of the table. `build` gets the running test's fixture and fills its scene just before
// the cast; an `expected` of nullopt means the ray must hit nothing, and `distance` is then
// ignored.
struct Case {
    const char* what;
    std::function<void(RaycastTest&)> build;
    glm::vec3 from;
    unsigned mask;
    float maxDistance;
    std::optional<std::string> expected;
    float distance;  // checked when something is expected
};

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<int> {};

// The list is built on the first call and then kept, so the suite's size and the index each test
// looks up refer to the same rows, whichever is asked for first.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"box straight ahead", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5}); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, "Box", 4.5f},
        {"sphere straight ahead", [](RaycastTest& t) { t.Shape<SphereCollider>("Ball", {0, 0, 5})->radius = 1.0f; }, {0, 0, 0}, kAllLayers, Physics::kInfinity, "Ball", 4.0f},
        {"capsule side on", [](RaycastTest& t) { t.Shape<CapsuleCollider>("Pill", {0, 0, 5}); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, "Pill", 4.5f},
        {"capsule end on hits its cap",
         [](RaycastTest& t) {
             auto* c = t.Shape<CapsuleCollider>("Pill", {0, 0, 5});
             // Laid along the ray, the capsule reaches half its height towards the origin: 5 - 3 /
             // 2 = 3.5. A cast that ignored `direction` would meet its side at 4.5 instead.
             c->direction = Axis::Z;
             c->height = 3.0f;
         },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, "Pill", 3.5f},
        {"ray passes beside a capsule's cap",
         [](RaycastTest& t) { t.Shape<CapsuleCollider>("Pill", {0.45f, 1.3f, 5}); },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"nearer of two wins, in any creation order",
         [](RaycastTest& t) {
             // The far box is made first, so a cast that stopped at the first collider it found
             // would answer "Far". The near ball's surface is at 3 - 0.5 = 2.5.
             t.Shape<BoxCollider>("Far", {0, 0, 8});
             t.Shape<SphereCollider>("Near", {0, 0, 3});
         },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, "Near", 2.5f},
        {"masked-out layer is looked through",
         [](RaycastTest& t) {
             // The wall on layer 4 stands in front, but the mask holds only bit 6, so the cast
             // must go on to the box at 8 - 0.5 = 7.5.
             t.Shape<BoxCollider>("Wall", {0, 0, 3}, 4);
             t.Shape<BoxCollider>("Baby", {0, 0, 8}, 6);
         },
         {0, 0, 0}, LayerBit(6), Physics::kInfinity, "Baby", 7.5f},
        {"behind the ray", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, -5}); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"beyond the longest distance", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5}); }, {0, 0, 0}, kAllLayers, 4.0f, std::nullopt, 0},
        {"starting inside a room box, the baby in front is hit",
         [](RaycastTest& t) {
             // The room spans -10 to 10 on each axis and so contains the ray's start. Counting it
             // as a hit at distance 0 would hide everything inside it.
             t.Shape<BoxCollider>("Room", {0, 0, 0})->size = {20, 20, 20};
             t.Shape<SphereCollider>("Baby", {0, 0, 4});
         },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, "Baby", 3.5f},
        {"inactive object", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5})->gameObject().SetActive(false); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"disabled collider", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5})->SetEnabled(false); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"turned box is hit on its corner",
         [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5})->transform().SetEulerAngles({0, 45, 0}); },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, "Box", 5.0f - std::sqrt(0.5f)},
        {"scaled parent stretches a child's box",
         [](RaycastTest& t) {
             GameObject* parent = t.scene.CreateObject("Parent");
             // The parent's scale works on both the child's offset and its box: the centre moves
             // to 2 * 4 = 8, the half depth becomes 0.5 * 4 = 2, and the front face is at 8 - 2 =
             // 6.
             parent->transform().localScale = {1, 1, 4};
             GameObject* child = t.scene.CreateObject("Child", &parent->transform());
             child->transform().localPosition = {0, 0, 2};  // world z 8, 4 deep
             child->AddComponent<BoxCollider>();
         },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, "Child", 6.0f},
        {"sphere offset by its centre", [](RaycastTest& t) { t.Shape<SphereCollider>("Ball", {0, 3, 5})->center = {0, -3, 0}; }, {0, 0, 0}, kAllLayers, Physics::kInfinity, "Ball", 4.5f},
        {"a box scaled to nothing (a burst balloon) is passed through to the one behind",
         [](RaycastTest& t) {
             // A zero scale has no inverse, so taking the ray into this box's own space would
             // divide by zero. The box has to be left out without ending the search, since the
             // ball behind it must still be found at 7.5.
             t.Shape<BoxCollider>("Burst", {0, 0, 3})->transform().localScale = glm::vec3(0.0f);
             t.Shape<SphereCollider>("Balloon", {0, 0, 8});
         },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, "Balloon", 7.5f},
        {"flat on one axis under a parent",
         [](RaycastTest& t) {
             GameObject* parent = t.scene.CreateObject("Parent");
             // Only the parent is flat; the child's own scale is untouched, so the check has to
             // use the combined scale. The ray runs at y = 0, inside the flattened plane, where a
             // box that was not left out could still be met.
             parent->transform().localScale = {1, 0, 1};
             t.scene.CreateObject("Child", &parent->transform())->AddComponent<BoxCollider>()->center = {0, 0, 5};
         },
         {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"sphere flat on one axis", [](RaycastTest& t) { t.Shape<SphereCollider>("Ball", {0, 0, 5})->transform().localScale = {1, 1, 0}; }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"capsule scaled to nothing", [](RaycastTest& t) { t.Shape<CapsuleCollider>("Pill", {0, 0, 5})->transform().localScale = glm::vec3(0.0f); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"non-finite scale", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5})->transform().localScale = {1, std::nanf(""), 1}; }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
        {"layer beyond the mask's bits is in no mask", [](RaycastTest& t) { t.Shape<BoxCollider>("Box", {0, 0, 5}, 40); }, {0, 0, 0}, kAllLayers, Physics::kInfinity, std::nullopt, 0},
    };
    return cases;
}

// The parameter is an index into Cases(), and the trace adds the row's description to a failure,
// which would otherwise show only a number.
TEST_P(RaycastCases, FirstHitAlongTheRay) {
    const Case& c = Cases()[size_t(GetParam())];
    SCOPED_TRACE(c.what);
    c.build(*this);
    const auto hit = CastZ(c.from, c.mask, c.maxDistance);
    // Compares optionals, so a wrong name, an unexpected hit and an unexpected miss all fail here.
    EXPECT_EQ(hit, c.expected);
    // Both sides are needed: EXPECT_EQ does not stop the test, and after an unexpected miss `last`
    // holds no hit from this cast.
    if (c.expected && hit) {
        EXPECT_NEAR(last.distance, c.distance, 1e-4f);
        // The direction is a unit vector along +z, so the distance travelled is added straight to
        // the starting z.
        EXPECT_NEAR(last.point.z, c.from.z + c.distance, 1e-4f);
    }
}

// Range leaves out its end, giving indices 0 to size - 1. A row added to the table is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Shapes, RaycastCases, ::testing::Range(0, int(Cases().size())));

// Both boxes fill the same space, so their front faces tie at 4.5 and only creation order can
// decide. This keeps the answer the same from run to run.
TEST_F(RaycastTest, EqualDistancesGoToTheColliderMadeFirst) {
    Shape<BoxCollider>("First", {0, 0, 5});
    Shape<BoxCollider>("Second", {0, 0, 5});
    EXPECT_EQ(CastZ({0, 0, 0}), "First");
}

TEST_F(RaycastTest, DestroyedColliderLeavesWithItsObject) {
    BoxCollider* box = Shape<BoxCollider>("Box", {0, 0, 5});
    scene.Destroy(&box->gameObject());  // like every object, reachable until the end of the frame
    EXPECT_EQ(CastZ({0, 0, 0}), "Box");
    // Carries out the waiting destruction, after which `box` dangles and must not be used.
    // DestroyImmediate below does the same in one step, with no cast in between that could still
    // hit.
    scene.RunDeferredDestroy();
    EXPECT_EQ(CastZ({0, 0, 0}), std::nullopt);
    SphereCollider* ball = Shape<SphereCollider>("Ball", {0, 0, 5});
    scene.DestroyImmediate(&ball->gameObject());
    EXPECT_EQ(CastZ({0, 0, 0}), std::nullopt);
}

TEST_F(RaycastTest, CameraRayThroughAScreenPointHitsWhatIsDrawnThere) {
    // The conversion between pixels and rays depends on the screen's size, so it is set before any
    // point is projected.
    Screen::SetSize(540, 960);
    GameObject* cam = scene.CreateObject("Camera");
    cam->transform().localPosition = {0, 1.7f, -2.6f};
    cam->transform().SetEulerAngles({20, 0, 0});
    Camera* camera = cam->AddComponent<Camera>();
    SphereCollider* left = Shape<SphereCollider>("Left", {-0.9f, 0.7f, 1.5f});
    SphereCollider* right = Shape<SphereCollider>("Right", {0.9f, 0.7f, 1.5f});
    left->radius = right->radius = 0.3f;
    for (SphereCollider* target : {left, right}) {
        // Projects the ball's centre to a pixel and casts back through it. The ray then aims at
        // the centre, so the hit must lie on the surface, one radius (0.3) away from it.
        const glm::vec3 screen = camera->WorldToScreenPoint(target->transform().Position());
        RaycastHit hit;
        ASSERT_TRUE(Physics::ScreenRaycast(*camera, {screen.x, screen.y}, hit));
        // The two balls mirror each other in x, so a conversion that flipped left and right would
        // hit the wrong one.
        EXPECT_EQ(hit.collider, target);
        EXPECT_NEAR(glm::length(hit.point - target->transform().Position()), 0.3f, 1e-3f);
    }
    RaycastHit miss;
    EXPECT_FALSE(Physics::ScreenRaycast(*camera, {270, 900}, miss));  // the ceiling: nothing there
}

} // namespace
