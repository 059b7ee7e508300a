// Camera projection: world, viewport and screen points convert both ways, depth is the distance
// ahead, points behind the camera keep a negative depth, and Main() finds the tagged camera.
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks a camera's conversions between world, viewport and screen points, mostly by going one way
// and back or by comparing with the camera's own axes. SetUp() gives each test a new scene with
// one camera, moved off the origin and turned about two axes, so that a dropped offset or a
// swapped axis shows in the numbers. In the points converted, x and y give the place on the view
// and z the depth ahead of the camera. The screen's size is shared state outside the fixture, so
// it is set before each test and again after it.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        GameObject* o = scene.CreateObject("Main Camera");
        o->transform().localPosition = {1.0f, 2.0f, -5.0f};
        o->transform().SetEulerAngles({20.0f, 10.0f, 0.0f});
        camera = o->AddComponent<Camera>();
    }
    void TearDown() override { Screen::SetSize(540, 960); }
    Scene scene;
    Camera* camera = nullptr;
};

// Compares each axis on its own. Screen points are in pixels, hundreds of times larger than
// viewport fractions, so their callers may pass a looser tolerance.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, ViewportPointsRoundTripThroughTheWorld) {
    const glm::vec3 viewports[] = {{0.5f, 0.5f, 3.0f}, {0.0f, 0.0f, 1.5f}, {1.0f, 1.0f, 10.0f}, {0.2f, 0.9f, 0.5f}};
    for (const glm::vec3& v : viewports) ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(v)), v);
}

TEST_F(CameraTest, ScreenCentreAtADepthLiesOnTheForwardAxis) {
    // Pixel (270, 480) is half of 540 x 960, the one place where the ray is the forward axis
    // itself.
    const glm::vec3 w = camera->ScreenToWorldPoint({270.0f, 480.0f, 4.0f});
    ExpectNear(w, camera->transform().Position() + camera->transform().Forward() * 4.0f);
    ExpectNear(camera->WorldToScreenPoint(w), {270.0f, 480.0f, 4.0f}, 1e-2f);
}

TEST_F(CameraTest, ScreenUpAndRightFollowTheCamera) {
    // Moving one unit sideways or up from a point on the axis keeps its depth at 5, so just one
    // viewport coordinate may leave 0.5.
    const glm::vec3 centre = camera->transform().Position() + camera->transform().Forward() * 5.0f;
    const glm::vec3 right = camera->WorldToViewportPoint(centre + camera->transform().Right());
    const glm::vec3 up = camera->WorldToViewportPoint(centre + camera->transform().Up());
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-3f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-3f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    // The step to the right takes the point off the axis; on it, x and y would be 0.5 whatever the
    // depth's sign.
    const glm::vec3 behind = camera->transform().Position() - camera->transform().Forward() * 2.0f + camera->transform().Right();
    const glm::vec3 v = camera->WorldToViewportPoint(behind);
    EXPECT_NEAR(v.z, -2.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST_F(CameraTest, RayThroughAScreenPointStartsOnTheNearPlane) {
    const Ray ray = camera->ScreenPointToRay({100.0f, 700.0f});
    EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane, 1e-4f);
    // Any point further along the ray must fall on the same pixel, which ties the ray's direction,
    // not just its origin, to the screen point.
    const glm::vec3 further = camera->WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(further.x, 100.0f, 0.05f);
    EXPECT_NEAR(further.y, 700.0f, 0.05f);
}

TEST_F(CameraTest, CameraRectScalesScreenPoints) {
    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // the bottom right quarter
    // The rect is in fractions of the screen: x = (0.5 + 0.5 * 0.5) * 540 = 405 and y = (0 + 0.5 *
    // 0.5) * 960 = 240, while the depth passes through.
    ExpectNear(camera->ViewportToScreenPoint({0.5f, 0.5f, 1.0f}), {405.0f, 240.0f, 1.0f});
    EXPECT_NEAR(camera->Aspect(), 270.0f / 480.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMain) {
    GameObject* portrait = scene.CreateObject("Portrait Camera");
    portrait->AddComponent<Camera>()->tag = "Untagged";
    EXPECT_EQ(Camera::Main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* second = scene.CreateObject("Second");
    Camera* other = second->AddComponent<Camera>();
    // Found without its tag being set, so a new camera counts as a main one until it is tagged
    // otherwise.
    EXPECT_EQ(Camera::Main(), other);
}

} // namespace
