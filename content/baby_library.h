// content/baby_library.h — owns the baby definitions of the scene (read from assets/babies.json);
// the game play manager holds non-owning pointers to them.
#pragma once
#include "engine/core/component.h"
#include "game/core/baby_def.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

struct BabyLook {
    std::string skin, onesie, accessory;
};

class BabyLibrary : public engine::Component {
public:
    std::vector<std::unique_ptr<game::BabyDef>> defs;
    std::vector<BabyLook> looks;  // same order as defs

    // Reads the definitions; throws ContentError naming the file and entry.
    void LoadFrom(const std::string& assetsDir);
};

} // namespace content
