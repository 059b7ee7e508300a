// game/day/process_state.h — the one list of what the game keeps outside its scene, and the one
// call that puts it back as a new process has it. A new game runs it before the nursery is built
// (the first start and every reset's reload, content/nursery_scene.h), and the test harness runs
// it between tests: a static that outlives the scene gets its line in ResetProcessState, and
// nowhere else.
#pragma once

namespace game {

// Resets, in the game: the GlobalClass settings, the event broker's listeners, the touch statics,
// the score record, the current screen, the fade surface, the GUI camera and canvas, the main
// camera and the number tables; in the runtime the game runs on: running tweens, the button
// being pressed, the haptics counts, any HTTP transfer still open, and the local games service
// and social SDK.
// Keeps what belongs to the host rather than to a game: the clock, the random source, the
// input devices, the screen size, the device's decimal mark, the save store in use, the ad
// network's session, a quit already asked for and the lifecycle hook.
void ResetProcessState();

} // namespace game
