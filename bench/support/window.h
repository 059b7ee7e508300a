// bench/support/window.h — the window the drawing benchmarks time: SDL's offscreen driver allowed
// (no display needed), no vsync to pace the loop, no sound. Only for builds with a window.
#pragma once
#include "engine/platform/sdl/sdl_backend.h"

#include <memory>
#include <string>

namespace bench {

// Null, with the reason in `error`, when the window cannot be had.
inline std::unique_ptr<engine::SdlSession> OpenWindow(int width, int height, int samples, std::string& error) {
    engine::SessionDesc desc;
    desc.width = width;
    desc.height = height;
    desc.allowInvisible = true;
    desc.vsync = false;
    desc.audio = false;
    desc.samples = samples;
    return engine::SdlSession::Open(desc, error);
}

} // namespace bench
