#include "engine/render/material.h"

#include <unordered_map>
#include <utility>

namespace engine {
namespace {
struct Registry {
    // Node-based: a Material& stays valid until that material is released.
    std::unordered_map<uint32_t, Material> materials;
    uint32_t next = 1;
};
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

MaterialId Materials::Create(Material material) {
    const uint32_t id = R().next++;
    R().materials.emplace(id, std::move(material));
    return MaterialId{id};
}

Material* Materials::Get(MaterialId id) {
    auto it = R().materials.find(id.id);
    return it == R().materials.end() ? nullptr : &it->second;
}

MaterialId Materials::Clone(MaterialId id) {
    const Material* source = Get(id);
    Material copy = source ? *source : Material{};
    if (source) copy.name += " (Instance)";
    return Create(std::move(copy));
}

void Materials::Release(MaterialId id) { R().materials.erase(id.id); }
size_t Materials::Count() { return R().materials.size(); }

} // namespace engine
