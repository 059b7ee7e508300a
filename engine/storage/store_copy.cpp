#include "engine/storage/store_copy.h"

#ifdef __EMSCRIPTEN__
#include "engine/storage/player_prefs.h"

#include <emscripten.h>

#include <string>

namespace engine {

void AskStoreCopy() {
    EM_ASM({ if (Module["daycareCopyStore"]) Module["daycareCopyStore"](); });
}

} // namespace engine

// The page's answer to the last copy: empty when it reached IndexedDB, else the problem in a few
// words, told to the player as for a file that cannot be written.
extern "C" EMSCRIPTEN_KEEPALIVE void daycare_store_copied(const char* problem) {
    engine::PlayerPrefs::Store().SetCopyProblem(problem ? std::string(problem) : std::string());
}
#else
namespace engine {

void AskStoreCopy() {}

} // namespace engine
#endif
