/*
 * Maps rows of the save key table to names in the settings store and routes typed reads and writes
 * through them. Reads fall back to the row's own default, so callers do not repeat it, and writes
 * pass on the store's success result. Nothing here flushes.
 */
#include "game/persistence/save_keys.h"

#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"

namespace game {

using engine::PlayerPrefs;

// The row's scope picks the prefix: none for Global, identifier and mini-game for PerMiniGame,
// identifier alone for App. miniGame is ignored except for PerMiniGame.
std::string SaveKeys::Name(SaveKeyRef key, std::string_view miniGame) {
    const SaveKeyRow& row = key.row();
    switch (row.scope) {
    case KeyScope::Global: return std::string(row.name);
    case KeyScope::PerMiniGame:
        return engine::Application::Identifier() + "." + std::string(miniGame) + "." + std::string(row.name);
    case KeyScope::App: break;
    }
    return engine::Application::Identifier() + "." + std::string(row.name);
}

int SaveKeys::GetInt(IntSaveKey key, std::string_view miniGame) {
    return PlayerPrefs::GetInt(Name(key, miniGame), key.row().intDefault);
}

float SaveKeys::GetFloat(FloatSaveKey key) { return PlayerPrefs::GetFloat(Name(key), key.row().floatDefault); }

std::string SaveKeys::GetString(TextSaveKey key) { return PlayerPrefs::GetString(Name(key), key.row().textDefault); }

bool SaveKeys::SetInt(IntSaveKey key, int value, std::string_view miniGame) { return PlayerPrefs::SetInt(Name(key, miniGame), value); }

bool SaveKeys::SetFloat(FloatSaveKey key, float value) { return PlayerPrefs::SetFloat(Name(key), value); }

bool SaveKeys::SetString(TextSaveKey key, std::string_view value) { return PlayerPrefs::SetString(Name(key), value); }

bool SaveKeys::Has(SaveKeyRef key, std::string_view miniGame) { return PlayerPrefs::HasKey(Name(key, miniGame)); }

// Builds the name as the setters do, so a per-game key needs the same miniGame it was written
// with.
void SaveKeys::Delete(SaveKeyRef key, std::string_view miniGame) { PlayerPrefs::DeleteKey(Name(key, miniGame)); }

} // namespace game
