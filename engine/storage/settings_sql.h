// engine/storage/settings_sql.h — what the settings store's files share about SQLite: the
// table's shape, reading its rows, and the words a failure is told to the player in. Internal to
// engine/storage; users of the store include settings_store.h only.
#pragma once
#include "engine/storage/settings_store.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::settings_sql {

// The value column has no declared type, so SQLite keeps each value as it was bound (INTEGER,
// REAL or TEXT); `kind` says which API type owns the key. Keys sort in byte order (BINARY).
inline constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    " value"
    ") WITHOUT ROWID";

// A second game process may hold the write lock for a moment; wait for it rather than fail.
inline constexpr int kBusyTimeoutMs = 2000;

// SQLite stores an empty view's possibly null pointer as NULL; bind an empty text instead.
// SQLITE_STATIC is safe: every statement is stepped and reset before the caller's text goes away.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text);
std::string_view ColumnText(sqlite3_stmt* stmt, int col);
// Fills `entry` from the kind and value columns starting at `col`; false for an unknown kind.
bool ReadValue(sqlite3_stmt* stmt, int col, SettingsEntry& entry);
// True when something (even a dangling link) is at `path`.
bool Exists(const std::filesystem::path& path);
// What the player is told about a failure, from SQLite's primary code and the system errno.
std::string ProblemText(int code, int systemErrno);
// True when the database behind `db` has a settings table; false when it has none (what a first
// start killed part way left before stores were built whole), nullopt when it cannot tell.
std::optional<bool> HasSettingsTable(sqlite3* db);
// Every row of the settings table behind `db`; nullopt when it cannot be read whole. A database
// without the table reads as empty, as the game opening it would find it.
std::optional<std::vector<SettingsEntry>> ReadAll(sqlite3* db);
// A read-only connection that can read the settings table, or null. A write-ahead log with
// frames in it needs the ordinary connection (and its shared-memory file); without one the
// database file alone holds everything, which the immutable form reads with one descriptor.
sqlite3* OpenForReading(const std::string& path, SettingsStore::Failure* failure = nullptr);

} // namespace engine::settings_sql
