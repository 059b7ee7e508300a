/*
 * Stores materials in one pool for the whole process and hands out ids to them.
 */
#include "engine/render/material.h"

#include "engine/core/handle_pool.h"

#include <utility>

namespace engine {
namespace {
// The pool is built on first use, so it is ready even for calls made during static initialisation.
HandlePool<Material>& R() {
    static HandlePool<Material> pool;
    return pool;
}
} // namespace

MaterialId Materials::Create(Material material) { return MaterialId{R().Add(std::move(material))}; }
Material* Materials::Get(MaterialId id) { return R().Get(id.id); }

MaterialId Materials::Clone(MaterialId id) {
    const Material* source = Get(id);
    // An unknown id still yields a new material, with default settings.
    Material copy = source ? *source : Material{};
    if (source) copy.name += " (Instance)";
    return Create(std::move(copy));
}

void Materials::Release(MaterialId id) { R().Release(id.id); }
size_t Materials::Count() { return R().Count(); }

} // namespace engine
