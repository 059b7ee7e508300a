#include "engine/storage/player_prefs.h"

#include <memory>

namespace engine {
namespace {
SettingsStore* g_store = nullptr;
std::unique_ptr<SettingsStore>& Fallback() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
} // namespace

void PlayerPrefs::Use(SettingsStore* store) { g_store = store; }

SettingsStore& PlayerPrefs::Store() {
    if (g_store) return *g_store;
    if (!Fallback()) Fallback() = SettingsStore::Open(":memory:");
    return *Fallback();
}

} // namespace engine
