// The sun's direction: its own forward, or, given an object to follow, that forward turned by the
// object's heading on the ground (its pitch and roll play no part), so a set seen from any side is
// lit alike; an object looking straight down, or one destroyed, leaves the light as it is.
#include "engine/core/scene.h"
#include "engine/render/light.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(DirectionalLight, TurnsWithTheHeadingOfWhatItFollows) {
    Scene scene;
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({38, -20, 0});
    auto* light = sun->AddComponent<DirectionalLight>();
    const glm::vec3 own = sun->transform().Forward();
    ExpectNear(light->Direction(), own);

    GameObject* eye = scene.CreateObject("Eye");
    light->headingOf = eye;
    const struct {
        glm::vec3 eyeEuler;
        float turn;  // degrees the light turns about the vertical
    } cases[] = {
        {{0, 0, 0}, 0},     {{20, 0, 0}, 0},     // pitch alone turns nothing
        {{0, 90, 0}, 90},   {{14, 90, 5}, 90},   // nor does it with a heading
        {{0, 180, 0}, 180}, {{0, -45, 0}, -45},
        {{90, 30, 0}, 0},   // straight down: no heading to keep to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "eye at " << c.eyeEuler.x << "," << c.eyeEuler.y << "," << c.eyeEuler.z);
        eye->transform().SetEulerAngles(c.eyeEuler);
        GameObject* turned = scene.CreateObject("Turned");
        turned->transform().SetEulerAngles({38, -20 + c.turn, 0});
        ExpectNear(light->Direction(), turned->transform().Forward());
        scene.DestroyImmediate(turned);
    }

    scene.DestroyImmediate(eye);
    ExpectNear(light->Direction(), own);
}

} // namespace
