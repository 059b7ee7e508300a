// engine/core/assets.h — releasing assets nothing uses any more. A subsystem that caches loaded
// or generated data may register a release step here; the text cache and the GPU copies of
// textures and meshes need none, they free what has gone unused on their own.
#pragma once
#include <functional>

namespace engine {

class Assets {
public:
    static void OnReleaseUnused(std::function<void()> release);
    static void ReleaseUnused();
};

} // namespace engine
