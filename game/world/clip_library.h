// game/world/clip_library.h — every sound of the game under a short name, each with one or more
// variants. The content layer fills one library at start-up (content/sounds.h); the audio
// manager plays from it by name. Clips share their samples, so copies are cheap.
#pragma once
#include "engine/audio/audio_clip.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ClipLibrary {
public:
    // Replaces the variants under `name`.
    void Add(std::string name, std::vector<engine::AudioClip> variants);
    // The variants under `name`, or null when the library has no such sound.
    const std::vector<engine::AudioClip>* Find(std::string_view name) const;
    // The first variant, or an empty clip.
    engine::AudioClip First(std::string_view name) const;
    const std::map<std::string, std::vector<engine::AudioClip>, std::less<>>& All() const { return clips_; }

private:
    std::map<std::string, std::vector<engine::AudioClip>, std::less<>> clips_;
};

} // namespace game
