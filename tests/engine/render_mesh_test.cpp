// Generated primitives: their sizes match the usual editor shapes and every triangle faces
// outward, so the renderer can cull back faces.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks generated meshes fetched through the Meshes registry: their bounds, the sizes of their
// arrays, the winding of their triangles and the sharing of ids. Primitive hands back one shared
// id for repeated requests of the same shape, so these tests leave such meshes registered. Create
// registers a separate mesh under its own id, which the test releases itself.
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
        // One index picks the position, normal and uv of a vertex together, so the three arrays
        // must have equal length.
        EXPECT_EQ(m->normals.size(), m->positions.size());
        EXPECT_EQ(m->uvs.size(), m->positions.size());
        EXPECT_EQ(m->indices.size() % 3, 0u);
    }
}

TEST(Primitives, TrianglesFaceOutward) {
    // Plane and Quad are left out: they are flat and pass through the origin, so the dot product
    // below would be 0 and count as inward.
    for (PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        const MeshData& m = *Meshes::Get(Meshes::Primitive(type));
        int inward = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
            // Counter-clockwise corners give a normal towards the viewer. On the box's z = 0.5
            // side, edges (1, 0, 0) and (1, 1, 0) give (0, 0, 1), and its dot product with the
            // triangle's centre is 0.5, which is outward.
            const glm::vec3 face = glm::cross(b - a, c - a);
            // Compares the squared length, which is four times the squared area, so no root is
            // needed; a triangle this thin has no reliable direction.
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
    // The box is 2 wide and centred on the origin, so it reaches x = 1.
    EXPECT_NEAR(Meshes::Get(own)->boundsMax.x, 1.0f, 1e-5f);
    const uint32_t revision = Meshes::Get(own)->revision;
    Meshes::Touch(own);
    EXPECT_EQ(Meshes::Get(own)->revision, revision + 1);
    Meshes::Release(own);
    EXPECT_EQ(Meshes::Get(own), nullptr);
}

} // namespace
