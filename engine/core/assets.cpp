/*
 * Keeps release steps in one process-wide list and runs them in registration order; a step stays
 * registered for later calls.
 */
#include "engine/core/assets.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Releasers() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void Assets::OnReleaseUnused(std::function<void()> release) { Releasers().push_back(std::move(release)); }

void Assets::ReleaseUnused() {
    for (auto& r : Releasers()) r();
}

} // namespace engine
