// engine/storage/player_prefs.h — the game's view of the settings store: static calls over the
// store the application opened. Without one (a test that set none) an in-memory store is used.
#pragma once
#include "engine/storage/save_backups.h"
#include "engine/storage/settings_store.h"

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    // The store stays owned by the caller and must outlive its use here.
    static void Use(SettingsStore* store);
    static SettingsStore& Store();

    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0) { return Store().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = "") { return Store().GetString(key, def); }
    // False when the store refused the write (logged there).
    static bool SetInt(std::string_view key, int v) { return Store().SetInt(key, v); }
    static bool SetFloat(std::string_view key, float v) { return Store().SetFloat(key, v); }
    static bool SetString(std::string_view key, std::string_view v) { return Store().SetString(key, v); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Makes every write so far durable. Inside a frame of a loop that holds saves (see
    // HoldSaves) the frame's end does it, once for every key saved in the frame: one commit and
    // one fsync however many saves the frame asked for. Returns false when the store could not
    // take it (always true when held; the frame's end reports through the store's own log).
    static bool Save();
    // Frame hooks (engine::AddGameFrameSystems installs them): saves asked between them become
    // one flush at FrameEnd. Outside a frame Save flushes at once.
    static void FrameBegin();
    static void FrameEnd();
    // Whether a save is waiting for the frame's end.
    static bool SavePending();

    // The backups the application keeps (none in tests that set none); owned by the caller.
    static void UseBackups(SaveBackups* backups);
    // A backup of the committed store before a step that destroys saved values (`why` names the
    // step). Returns the backup's name, or empty when there are no backups or it failed (logged).
    static std::string Backup(std::string_view why);
};

} // namespace engine
