// engine/core/assets.h — releasing assets nothing uses any more. Subsystems that cache loaded
// or generated data (text textures, GPU copies) register a release step here.
#pragma once
#include <functional>

namespace engine {

class Assets {
public:
    static void OnReleaseUnused(std::function<void()> release);
    static void ReleaseUnused();
};

} // namespace engine
