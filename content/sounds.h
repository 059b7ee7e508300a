// content/sounds.h — the game's sounds, made in code at start-up (there are no sound files):
// the recipes, and the audio manager with its two sources and clips as scene data.
#pragma once
#include "game/world/clip_library.h"

namespace engine { class GameObject; }
namespace game { class AudioManager; }

namespace content {

// Every named sound (the table in game/world/audio_manager.h), synthesised on first use and
// kept for the life of the process: a scene reload or a second scene reuses the same clips.
const game::ClipLibrary& SoundLibrary();
// A fresh synthesis of the same library (tools, tests: the recipes are deterministic).
game::ClipLibrary BuildSoundLibrary();

// Adds the one-shot maker, the audio manager and its sources (children "BgSource" and
// "TapSource") to `managers`, with their clips from SoundLibrary().
game::AudioManager* AddAudio(engine::GameObject& managers);

} // namespace content
