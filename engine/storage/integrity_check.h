// engine/storage/integrity_check.h — SQLite's own check of a store file as it lies on disk (its
// journal included), for tools and tests that audit a save after a crash. It only reads.
//
//   if (engine::IntegrityCheck(path) != "ok") ...  // what SQLite found, or why it could not look
#pragma once
#include <string>

namespace engine {

// "ok" for a whole file; otherwise SQLite's findings joined by "; ", or "cannot open: ..." /
// "cannot check: ..." with its reason.
std::string IntegrityCheck(const std::string& path);

} // namespace engine
