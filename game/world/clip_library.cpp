/*
 * Stores the clips in a map whose std::less<> comparator lets Find search by string_view without
 * building a std::string; Add on an existing name changes the list in place, so a pointer from
 * Find then sees the new variants.
 */
#include "game/world/clip_library.h"

namespace game {

void ClipLibrary::Add(std::string name, std::vector<engine::AudioClip> variants) {
    clips_.insert_or_assign(std::move(name), std::move(variants));
}

const std::vector<engine::AudioClip>* ClipLibrary::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

engine::AudioClip ClipLibrary::First(std::string_view name) const {
    const auto* variants = Find(name);
    return variants && !variants->empty() ? variants->front() : engine::AudioClip{};
}

} // namespace game
