/*
 * Builds the primitive shapes and keeps all meshes in one pool for the process. The Make functions
 * only fill in vertices and indices; Create() then fixes the winding and the bounds before the
 * mesh enters the pool. Primitive() and ForScreenSize() make their meshes on first request and
 * remember the handles, so later callers share them. ForScreenSize() recognises a primitive by its
 * remembered handle, and returns other meshes unchanged.
 */
#include "engine/render/mesh.h"

#include "engine/core/handle_pool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;

// The segment counts of the coarser copies of the round primitives, coarsest first. A circle
// of radius r drawn with n segments strays r(1 - cos(pi / n)) from the true outline.
constexpr std::array<int, 4> kCoarseSegments{8, 12, 16, 24};
// With this limit, 8 segments serve up to a radius of about 6.6 pixels, 12 up to 14.7, 16 up to 26
// and 24 up to 58.
constexpr float kOutlineError = 0.5f;  // pixels

// The handle arrays are indexed by PrimitiveType, and coarse also by the position in
// kCoarseSegments. They stay apart from the pool, so a slot reference remains valid while Create()
// adds a mesh.
struct Registry {
    HandlePool<MeshData> meshes;
    std::array<MeshId, 6> primitives{};
    std::array<std::array<MeshId, kCoarseSegments.size()>, 6> coarse{};
};
Registry& R() {
    static Registry r;
    return r;
}

// Makes every triangle's face normal (b - a) x (c - a) agree with its vertex normals, so the
// generators need not care about winding and the renderer can cull one side.
void Orient(MeshData& m) {
    // Without one normal per vertex there is nothing to compare the faces with, so the winding
    // stays as given.
    if (m.normals.size() != m.positions.size()) return;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3& a = m.positions[m.indices[i]];
        const glm::vec3& b = m.positions[m.indices[i + 1]];
        const glm::vec3& c = m.positions[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        const glm::vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // Swapping two corners reverses the face normal and leaves the vertices alone. A triangle
        // with no area gives a dot product of 0 and is not touched.
        if (glm::dot(face, n) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

void Bounds(MeshData& m) {
    // An empty mesh gets a single point at the origin as its bounds, since there is no first
    // position to start from.
    if (m.positions.empty()) { m.boundsMin = m.boundsMax = glm::vec3(0.0f); return; }
    m.boundsMin = m.boundsMax = m.positions[0];
    for (const glm::vec3& p : m.positions) {
        m.boundsMin = glm::min(m.boundsMin, p);
        m.boundsMax = glm::max(m.boundsMax, p);
    }
}

uint32_t AddVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

// The corners must go around the quad in order, either way, because it is split along the diagonal
// from a to c.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// The quads of a grid of (columns + 1) x (rows + 1) vertices added row by row from `base`.
void AddGridQuads(MeshData& m, uint32_t base, int columns, int rows) {
    const uint32_t stride = uint32_t(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // With 2 columns the stride is 3, so from base 0 the cell at row 1, column 1 starts at
            // 4 and uses vertices 4, 5, 8 and 7.
            const uint32_t i = base + uint32_t(r) * stride + uint32_t(c);
            AddQuad(m, i, i + 1, i + 1 + stride, i + stride);
        }
}

// A grid of (columns + 1) x (rows + 1) vertices from `vertex(u, v)`, u and v in 0..1.
template <class F>
void AddGrid(MeshData& m, int columns, int rows, F&& vertex) {
    // Taken before any vertex is added, so a grid can be appended to a mesh that already has some.
    const uint32_t base = uint32_t(m.positions.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            // Both counts must be at least 1, or these divisions have a zero divisor.
            const float u = float(c) / float(columns);
            const float v = float(r) / float(rows);
            auto [p, n] = vertex(u, v);
            AddVertex(m, p, n, {u, v});
        }
    AddGridQuads(m, base, columns, rows);
}

// Adds a centre and segments + 1 rim vertices, the last in the same place as the first, so no
// index has to wrap around. With 8 segments the final triangle uses the centre, centre + 8 and
// centre + 9. Both caps are wound alike here, and Orient() later turns the one that disagrees with
// its normal.
void AddDisc(MeshData& m, float radius, float y, glm::vec3 normal, int segments) {
    const uint32_t centre = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * float(s) / float(segments);
        AddVertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, normal,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) m.indices.insert(m.indices.end(), {centre, centre + 1 + uint32_t(s), centre + 2 + uint32_t(s)});
}
} // namespace

MeshId Meshes::Create(MeshData data) {
    Orient(data);
    Bounds(data);
    return MeshId{R().meshes.Add(std::move(data))};
}

MeshData* Meshes::Get(MeshId id) {
    return R().meshes.Get(id.id);
}

// To be called after a mesh is edited in place through Get(): the winding and bounds follow the
// new data, and the higher revision marks the change. An unknown id does nothing.
void Meshes::Touch(MeshId id) {
    if (MeshData* m = Get(id)) {
        Orient(*m);
        Bounds(*m);
        ++m->revision;
    }
}

void Meshes::Release(MeshId id) { R().meshes.Release(id.id); }
size_t Meshes::Count() { return R().meshes.Count(); }

MeshId Meshes::Primitive(PrimitiveType type) {
    MeshId& slot = R().primitives[size_t(type)];
    // A remembered handle whose mesh has been released no longer resolves, so the primitive is
    // built again.
    if (slot && Get(slot)) return slot;
    MeshData data;
    switch (type) {
    case PrimitiveType::Box: data = MakeBox(); break;
    case PrimitiveType::Sphere: data = MakeSphere(); break;
    case PrimitiveType::Capsule: data = MakeCapsule(); break;
    case PrimitiveType::Cylinder: data = MakeCylinder(); break;
    case PrimitiveType::Plane: data = MakePlane(); break;
    case PrimitiveType::Quad: data = MakeQuad(); break;
    }
    slot = Create(std::move(data));
    return slot;
}

// Swaps a round primitive for the coarsest copy whose outline error stays within kOutlineError. A
// sphere at scale 1 and 20 pixels per unit has a radius of 10 pixels: 8 segments stray by 0.76,
// too much, but 12 stray by 0.34, so the 12-segment copy is returned.
MeshId Meshes::ForScreenSize(MeshId id, glm::vec3 scale, float pixelsPerUnit) {
    // Written as a negated comparison so that a NaN also returns the mesh unchanged.
    if (!id || !(pixelsPerUnit > 0.0f)) return id;
    Registry& r = R();
    // If no slot matches, type ends at the array's size, which no case below names, and the
    // default returns the id.
    size_t type = 0;
    while (type < r.primitives.size() && r.primitives[type] != id) ++type;
    int full = 0;
    float across = 0.0f;  // the largest radius of the round surface, in mesh units
    switch (PrimitiveType(type)) {
    case PrimitiveType::Sphere: full = 32; across = 0.5f * std::max({scale.x, scale.y, scale.z}); break;
    case PrimitiveType::Capsule: full = 24; across = 0.5f * std::max({scale.x, scale.y, scale.z}); break;
    // Height does not affect how round a cylinder looks, so scale.y is left out.
    case PrimitiveType::Cylinder: full = 24; across = 0.5f * std::max(scale.x, scale.z); break;
    default: return id;  // not a primitive, or a flat one
    }
    const float radius = across * pixelsPerUnit;
    for (size_t level = 0; level < kCoarseSegments.size(); ++level) {
        const int n = kCoarseSegments[level];
        // A copy with as many segments as the full mesh would save nothing; the levels rise, so
        // the search can stop.
        if (n >= full) break;
        if (radius * (1.0f - std::cos(kPi / float(n))) > kOutlineError) continue;
        MeshId& slot = r.coarse[type][level];
        if (slot && Get(slot)) return slot;
        switch (PrimitiveType(type)) {
        case PrimitiveType::Sphere: slot = Create(MakeSphere(0.5f, n, n / 2)); break;
        // The copy has to keep the size of the full primitive, or the shape would jump when the
        // level changes.
        case PrimitiveType::Capsule: slot = Create(MakeCapsule(0.5f, 2.0f, n, std::max(2, n / 4))); break;
        default: slot = Create(MakeCylinder(0.5f, 2.0f, n)); break;
        }
        return slot;
    }
    return id;
}

MeshData MakeBox(glm::vec3 size) {
    MeshData m;
    m.name = "Box";
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it (u to the right as seen from outside).
    const struct { glm::vec3 n, u, v; } faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Each face gets its own four vertices, 24 in all, so normals stay flat and edges sharp.
    for (const auto& f : faces) {
        // The sum has 1 or -1 on each axis, and h scales it. For size (2, 4, 6), the first corner
        // of the +x face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
        auto corner = [&](float su, float sv) { return (f.n + f.u * su + f.v * sv) * h; };
        const uint32_t a = AddVertex(m, corner(-1, -1), f.n, {0, 0});
        const uint32_t b = AddVertex(m, corner(1, -1), f.n, {1, 0});
        const uint32_t c = AddVertex(m, corner(1, 1), f.n, {1, 1});
        const uint32_t d = AddVertex(m, corner(-1, 1), f.n, {0, 1});
        AddQuad(m, a, b, c, d);
    }
    return m;
}

// The columns at u = 0 and u = 1 share positions at the back but keep separate UVs, so a texture
// does not run backwards across the seam.
MeshData MakeSphere(float radius, int segments, int rings) {
    MeshData m;
    m.name = "Sphere";
    // u runs around from -z (the front, where a face texture is centred at u = 0.5) ...
    AddGrid(m, segments, rings, [&](float u, float v) {
        const float theta = (u - 0.5f) * 2.0f * kPi;  // 0 at the front (-z)
        const float phi = (v - 0.5f) * kPi;          // -90 at the bottom, +90 at the top
        const glm::vec3 n{std::sin(theta) * std::cos(phi), std::sin(phi), -std::cos(theta) * std::cos(phi)};
        return std::pair{n * radius, n};
    });
    return m;
}

MeshData MakeCapsule(float radius, float height, int segments, int capRings) {
    MeshData m;
    m.name = "Capsule";
    // A height below twice the radius leaves no body, and the result is a sphere of the given
    // radius.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half + radius);
    // Two hemispheres and the body between them; v follows the height.
    auto ring = [&](float u, float phi, float yShift) {
        const float theta = (u - 0.5f) * 2.0f * kPi;
        const glm::vec3 n{std::sin(theta) * std::cos(phi), std::sin(phi), -std::cos(theta) * std::cos(phi)};
        glm::vec3 p = n * radius;
        p.y += yShift;
        return std::pair{p, n};
    };
    auto addBand = [&](float phi0, float phi1, float y0, float y1, int rows) {
        const uint32_t base = uint32_t(m.positions.size());
        for (int r = 0; r <= rows; ++r) {
            const float t = float(r) / float(rows);
            const float phi = phi0 + (phi1 - phi0) * t;
            const float shift = y0 + (y1 - y0) * t;
            for (int c = 0; c <= segments; ++c) {
                const float u = float(c) / float(segments);
                auto [p, n] = ring(u, phi, shift);
                // For radius 0.5 and height 2, half is 0.5 and total is 2, so the bottom at y = -1
                // gets v = 0 and the lower edge of the body at y = -0.5 gets 0.25.
                AddVertex(m, p, n, {u, (p.y + half + radius) / total});
            }
        }
        AddGridQuads(m, base, segments, rows);
    };
    addBand(-kPi * 0.5f, 0.0f, -half, -half, capRings);
    // The angle stays at 0 while the shift moves, which gives straight walls with level normals
    // matching the caps where they meet.
    addBand(0.0f, 0.0f, -half, half, 1);
    addBand(0.0f, kPi * 0.5f, half, half, capRings);
    return m;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    MeshData m;
    m.name = "Cylinder";
    const float half = height * 0.5f;
    AddGrid(m, segments, 1, [&](float u, float v) {
        const float theta = (u - 0.5f) * 2.0f * kPi;
        const glm::vec3 n{std::sin(theta), 0.0f, -std::cos(theta)};
        return std::pair{glm::vec3(n.x * radius, -half + v * height, n.z * radius), n};
    });
    // The caps have their own rim vertices, because the side's normals point outward and sharing
    // them would blur the edge.
    AddDisc(m, radius, half, {0, 1, 0}, segments);
    AddDisc(m, radius, -half, {0, -1, 0}, segments);
    return m;
}

// Lies in the xz plane facing up, centred on the origin, with cells squares along each side; cells
// must be at least 1.
MeshData MakePlane(glm::vec2 size, int cells) {
    MeshData m;
    m.name = "Plane";
    AddGrid(m, cells, cells, [&](float u, float v) {
        return std::pair{glm::vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y), glm::vec3(0, 1, 0)};
    });
    return m;
}

MeshData MakeQuad(glm::vec2 size) {
    MeshData m;
    m.name = "Quad";
    AddGrid(m, 1, 1, [&](float u, float v) {
        // The normal is -z, so an unturned quad faces a camera that looks along +z, with u running
        // towards +x and v upwards.
        return std::pair{glm::vec3((u - 0.5f) * size.x, (v - 0.5f) * size.y, 0.0f), glm::vec3(0, 0, -1)};
    });
    return m;
}

} // namespace engine
