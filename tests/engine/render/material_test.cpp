// Shared materials against per-renderer instances: changing the shared one shows on every
// renderer using it; the instance belongs to one renderer and dies with it.
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks which renderers see a change to a material, and how long each material lives. Two
// renderers start out on one shared material, `skin`; the tests write through `a` and read through
// `b`, or the other material, by way of DrawnMaterial(). Materials live in a store outside the
// scene, so the fixture has to release `skin` itself.
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        skin = Materials::Create({.color = Color::Hex("#FFE0C8"), .name = "skin"});
        a = scene.CreateObject("A")->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Sphere), skin);
        b = scene.CreateObject("B")->AddComponent<MeshRenderer>(Meshes::Primitive(PrimitiveType::Sphere), skin);
    }
    void TearDown() override {
        // The renderers go first, so none is left using `skin` when it is released.
        scene.Clear();
        Materials::Release(skin);
    }
    Scene scene;
    MaterialId skin;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(MaterialTest, SharedMaterialChangeShowsOnEveryRenderer) {
    // Only compared, never drawn, so no texture needs to exist under this id.
    const TextureId cry{42};
    a->sharedMaterialData()->mainTexture = cry;
    EXPECT_EQ(Materials::Get(b->DrawnMaterial())->mainTexture, cry);
}

TEST_F(MaterialTest, InstanceChangesOnlyItsOwnRenderer) {
    // Asking for material() is what makes the instance, even before anything is written to it.
    a->material().mainTextureOffset = {0.25f, 0.0f};
    EXPECT_TRUE(a->HasMaterialInstance());
    EXPECT_NE(a->DrawnMaterial(), b->DrawnMaterial());
    EXPECT_EQ(Materials::Get(a->DrawnMaterial())->mainTextureOffset, glm::vec2(0.25f, 0.0f));
    EXPECT_EQ(Materials::Get(b->DrawnMaterial())->mainTextureOffset, glm::vec2(0.0f));
    EXPECT_EQ(Materials::Get(a->DrawnMaterial())->color, Materials::Get(skin)->color) << "the instance starts as a copy";
}

TEST_F(MaterialTest, InstanceIsMadeOnceAndDiesWithItsRenderer) {
    // Counted before the first call to material(), so the instance shows as one more and its
    // removal as a return to this number.
    const size_t before = Materials::Count();
    Material& first = a->material();
    EXPECT_EQ(&a->material(), &first);
    EXPECT_EQ(Materials::Count(), before + 1);
    scene.DestroyImmediate(&a->gameObject());
    EXPECT_EQ(Materials::Count(), before);
    EXPECT_NE(Materials::Get(skin), nullptr) << "the shared material outlives its users";
}

TEST_F(MaterialTest, NewSharedMaterialDropsTheInstance) {
    // Gives `a` an instance first; without one, the check that it is dropped would pass by itself.
    a->material().color = Color{1, 0, 0, 1};
    const MaterialId other = Materials::Create({});
    a->SetSharedMaterial(other);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_EQ(a->DrawnMaterial(), other);
    // TearDown() releases only `skin`, so this test gives back what it created.
    Materials::Release(other);
}

} // namespace
