// engine/storage/settings_aside.h — setting a damaged store aside: it is renamed, with SQLite's
// companion files, to "<path>.corrupt-YYYYMMDD-HHMMSS" (a number added when that is taken), so
// nothing unreadable is ever deleted and a fresh store can take its name. Internal to engine/storage.
#pragma once
#include <string>

namespace engine::settings_sql {

// A name beside `path` for its copy aside that nothing holds yet.
std::string AsideName(const std::string& path);
// Renames `path` and its companions to `aside`; false, with `error` set, when that fails.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error);

} // namespace engine::settings_sql
