/*
 * Routes the game's settings calls to the installed store, or to an in-memory one opened on first
 * need, and gathers saves. Between FrameBegin and FrameEnd a Save only sets a flag, and FrameEnd
 * flushes once if it is set.
 */
#include "engine/storage/player_prefs.h"

#include <memory>
#include <utility>

namespace engine {
namespace {
SettingsStore* g_store = nullptr;
bool g_inFrame = false;
bool g_savePending = false;
SaveBackups* g_backups = nullptr;
std::unique_ptr<SettingsStore>& Fallback() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
} // namespace

void PlayerPrefs::Use(SettingsStore* store) { g_store = store; }

void PlayerPrefs::UseBackups(SaveBackups* backups) { g_backups = backups; }

std::string PlayerPrefs::Backup(std::string_view why) {
    if (!g_backups) return {};
    Store().Flush();  // the backup holds what is committed
    return g_backups->Take(Store(), why);
}

SettingsStore& PlayerPrefs::Store() {
    if (g_store) return *g_store;
    if (!Fallback()) Fallback() = SettingsStore::Open(":memory:");
    return *Fallback();
}

bool PlayerPrefs::Save() {
    if (g_inFrame) {
        g_savePending = true;
        return true;
    }
    return Store().Flush();
}

void PlayerPrefs::FrameBegin() { g_inFrame = true; }

void PlayerPrefs::FrameEnd() {
    g_inFrame = false;
    // Reads and clears the flag in one step, so a frame without saves costs no flush and a request
    // is not carried into the next frame.
    if (!std::exchange(g_savePending, false)) return;
    Store().Flush();
}

bool PlayerPrefs::SavePending() { return g_savePending; }

} // namespace engine
