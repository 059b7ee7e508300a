// engine/runtime/frame_systems.h — the frame systems every run of the game registers, in order:
// pointer input to buttons, tweens on the game clock, the ad network's notifications, the HTTP
// transfers, then the answers of the local games service and social SDK; around the whole frame,
// the saves it asked for, committed together at its end. The app, the test harness and the benchmarks call this so they all run the
// same frame.
#pragma once
#include "engine/core/frame_loop.h"

namespace engine {

void AddGameFrameSystems(FrameLoop& loop);

} // namespace engine
