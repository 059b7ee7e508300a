// engine/render/mesh.h — meshes made in code: CPU-side vertex data under a small handle, and the
// generated primitives. The renderer uploads a mesh the first time it draws it and again after
// Touch() bumps its revision. Handle 0 is "no mesh".
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MeshId {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshId&) const = default;
};

// Triangles, counter-clockwise or clockwise alike: Meshes::Create orients every triangle so its
// face agrees with its vertex normals. UVs have v up (v = 0 is the bottom row of a texture).
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    uint32_t revision = 1;
    std::string name;
};

// The generated shapes, sized like the usual editor primitives: a unit cube, a sphere of
// diameter 1, a capsule and a cylinder 2 high and 1 across (along y), a 10 x 10 plane facing up
// (+y) and a 1 x 1 quad facing the camera (-z).
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

class Meshes {
public:
    static MeshId Create(MeshData data);      // orients triangles and computes the bounds
    static MeshData* Get(MeshId id);          // null for 0 or an unknown id
    static void Touch(MeshId id);             // vertices changed: upload again
    static void Release(MeshId id);
    static size_t Count();
    // The shared mesh of a primitive, made on first use; never release it.
    static MeshId Primitive(PrimitiveType type);
    // What to draw for `id` at `pixelsPerUnit` with the given scale: for a round primitive
    // (sphere, capsule, cylinder) the coarsest copy whose outline stays within half a pixel of
    // the full mesh's; any other mesh, or one drawn large, as it is. The copies are made on
    // first use and kept like the primitives.
    static MeshId ForScreenSize(MeshId id, glm::vec3 scale, float pixelsPerUnit);
};

MeshData MakeBox(glm::vec3 size = glm::vec3(1.0f));
MeshData MakeSphere(float radius = 0.5f, int segments = 32, int rings = 16);
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
MeshData MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshData MakePlane(glm::vec2 size = glm::vec2(10.0f), int cells = 10);
MeshData MakeQuad(glm::vec2 size = glm::vec2(1.0f));

} // namespace engine
