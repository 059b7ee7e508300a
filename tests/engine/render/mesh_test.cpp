// Generated primitives: their sizes match the usual editor shapes and every triangle faces
// outward, so the renderer can cull back faces.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Primitives, HaveTheUsualSizes) {
    struct Case {
        PrimitiveType type;
        glm::vec3 min, max;
    } cases[] = {
        {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        const MeshData* m = Meshes::Get(Meshes::Primitive(c.type));
        ASSERT_NE(m, nullptr);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m->boundsMin[k], c.min[k], 1e-3f) << m->name << " axis " << k;
            EXPECT_NEAR(m->boundsMax[k], c.max[k], 1e-3f) << m->name << " axis " << k;
        }
        EXPECT_EQ(m->normals.size(), m->positions.size());
        EXPECT_EQ(m->uvs.size(), m->positions.size());
        EXPECT_EQ(m->indices.size() % 3, 0u);
    }
}

TEST(Primitives, TrianglesFaceOutward) {
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const MeshData& m = *Meshes::Get(Meshes::Primitive(type));
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
            const glm::vec3 face = glm::cross(b - a, c - a);
            if (glm::dot(face, face) < 1e-12f) continue;  // degenerate slivers at the poles
            // Convex shapes around the origin: outward is away from the centre.
            if (glm::dot(face, (a + b + c) / 3.0f) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << m.name;
    }
}

TEST(Primitives, SamePrimitiveIsSharedAndOwnMeshesAreSeparate) {
    EXPECT_EQ(Meshes::Primitive(PrimitiveType::Box), Meshes::Primitive(PrimitiveType::Box));
    const MeshId own = Meshes::Create(MakeBox({2, 1, 1}));
    EXPECT_NE(own, Meshes::Primitive(PrimitiveType::Box));
    EXPECT_NEAR(Meshes::Get(own)->boundsMax.x, 1.0f, 1e-5f);
    const uint32_t revision = Meshes::Get(own)->revision;
    Meshes::Touch(own);
    EXPECT_EQ(Meshes::Get(own)->revision, revision + 1);
    Meshes::Release(own);
    EXPECT_EQ(Meshes::Get(own), nullptr);
}

} // namespace

namespace {
// How far the mesh's outline strays from a true circle of its radius, as a share of the radius.
float OutlineError(engine::MeshId id) {
    const engine::MeshData* m = engine::Meshes::Get(id);
    float worst = 0.0f;
    // Midpoints of the edges around the equator (y = 0) fall inside the circle.
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 a = m->positions[m->indices[i + e]], b = m->positions[m->indices[i + (e + 1) % 3]];
            if (std::abs(a.y) > 1e-4f || std::abs(b.y) > 1e-4f) continue;
            worst = std::max(worst, 1.0f - glm::length((a + b) * 0.5f) / 0.5f);
        }
    return worst;
}
} // namespace

TEST(Primitives, SmallRoundOnesAreDrawnWithFewerTrianglesAndTheSameOutline) {
    using engine::Meshes;
    using engine::PrimitiveType;
    const engine::MeshId sphere = Meshes::Primitive(PrimitiveType::Sphere);
    const size_t full = Meshes::Get(sphere)->indices.size();
    struct Case {
        float pixels;  // the sphere's radius on screen
        bool coarser;
    };
    for (const Case c : {Case{2, true}, Case{10, true}, Case{40, true}, Case{200, false}}) {
        // A sphere of diameter 1 scaled by 2 (radius 1) at `pixels` pixels per unit.
        const engine::MeshId drawn = Meshes::ForScreenSize(sphere, glm::vec3(2.0f), c.pixels);
        EXPECT_EQ(drawn != sphere, c.coarser) << c.pixels;
        if (drawn == sphere) continue;
        EXPECT_LT(Meshes::Get(drawn)->indices.size(), full) << c.pixels;
        // Within half a pixel of the true outline at that size.
        EXPECT_LE(OutlineError(drawn) * c.pixels, 0.5f) << c.pixels;
        EXPECT_EQ(Meshes::ForScreenSize(sphere, glm::vec3(2.0f), c.pixels), drawn) << "made once";
    }
    // Flat primitives and the game's own meshes are drawn as they are.
    const engine::MeshId box = Meshes::Primitive(PrimitiveType::Box);
    EXPECT_EQ(Meshes::ForScreenSize(box, glm::vec3(1.0f), 1.0f), box);
    const engine::MeshId own = Meshes::Create(engine::MakeSphere());
    EXPECT_EQ(Meshes::ForScreenSize(own, glm::vec3(1.0f), 1.0f), own);
    // A capsule drawn thin but long keeps the detail its length needs.
    const engine::MeshId capsule = Meshes::Primitive(PrimitiveType::Capsule);
    EXPECT_EQ(Meshes::ForScreenSize(capsule, glm::vec3(0.1f, 100.0f, 0.1f), 10.0f), capsule);
    Meshes::Release(own);
}
