// engine/storage/store_path.h — what can be told of a store's file name before SQLite opens it:
// whether anything is there, and why a name can never hold a store. Relies on SQLite's default
// file system layer for its rule on a path's length, and on the system's stat.
//
//   if (std::string why = StorePathProblem(dir + "/save.db"); !why.empty())
//       refuse("the save " + dir + "/save.db " + why);   // "is a folder, not a file"
#pragma once
#include <optional>
#include <string>

namespace engine {

// True when something is at `path`, false when nothing is (no such file, or a file where a
// folder on the way should be); nullopt when it cannot be told, with `why` the system's reason
// (a folder on the way that may not be entered).
std::optional<bool> PathExists(const std::string& path, std::string* why = nullptr);

// Why `path` can never hold a store, or empty: something other than a regular file at it or at
// the name of one of its companions ("-wal", "-shm", "-journal"): SQLite would block for good
// on a FIFO, or fail on a folder with a misleading I/O error; or a full name (made absolute)
// longer than SQLite opens. A name that cannot be reached now (permissions) is not refused here.
std::string StorePathProblem(const std::string& path);

// Why SQLite could never open `path` for its length, or empty. Only the length is judged.
std::string StorePathTooLong(const std::string& path);

// The longest full path of a store file SQLite opens: its journal's name, 8 bytes longer, must
// fit its file system layer's limit.
size_t LongestStorePath();

} // namespace engine
