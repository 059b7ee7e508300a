#include "engine/storage/settings_store.h"

#include "engine/core/log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

bool SettingsStore::BackupTo(const std::string& file) const {
    if (!db_) return false;
    const std::string temp = file + ".partial";
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* out = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(out, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(out);
        } else {
            do rc = sqlite3_backup_step(backup, -1);
            while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
            const int finish = sqlite3_backup_finish(backup);
            if (rc == SQLITE_OK) rc = finish;
        }
    }
    std::string error = rc == SQLITE_OK ? "" : (out ? sqlite3_errmsg(out) : sqlite3_errstr(rc));
    // The copy is a plain rollback-journal database, synced before it takes its name.
    if (rc == SQLITE_OK) rc = sqlite3_exec(out, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && error.empty()) error = sqlite3_errmsg(out);
    sqlite3_close_v2(out);
    if (rc == SQLITE_OK) {
        // sqlite syncs the pages it writes; sync the whole file once more before the rename, and
        // the folder after it, so a power cut leaves the old name set or the new one whole.
        const int fd = ::open(temp.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        if (error.empty()) fs::rename(temp, file, ec);
        if (ec) error = ec.message();
        if (error.empty()) {
            const int dir = ::open(fs::path(file).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
        }
    }
    if (!error.empty()) {
        fs::remove(temp, ec);
        Log::Error(fmt::format("settings: cannot back up {} to {}: {}", path_, file, error));
        return false;
    }
    return true;
}

} // namespace engine
