#include "engine/storage/settings_store.h"

#include "engine/core/log.h"
#include "engine/storage/save_backups.h"
#include "engine/storage/settings_aside.h"
#include "engine/storage/settings_sql.h"
#include "engine/storage/store_path.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
using namespace settings_sql;

namespace {

// The name a first start builds the store under before it takes the store's own name.
std::string NewStoreName(const std::string& path, long pid) { return fmt::format("{}.new-{}", path, pid); }

// Clears what first starts cut short left beside `path`: their stores under construction, named
// after processes that are gone (or after this one, whose earlier holder of the number is).
void ClearUnfinishedStores(const std::string& path) {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".new-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.has_parent_path() ? file.parent_path() : ".", ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || (*end != '\0' && *end != '-')) continue;
        if (pid != long(::getpid()) && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        fs::remove(entry.path(), ec);
    }
}

// Makes a whole, empty store at `path` where there is none: built under a name of its own,
// synced, then linked into place, so a kill at any instant leaves no store or a whole one, never
// a file without the settings table. A store another process put there meanwhile is kept.
// False, with `failure` set, when the store could not be built.
bool CreateWhole(const std::string& path, SettingsStore::Failure& failure) {
    const std::string temp = NewStoreName(path, long(::getpid()));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Already in write-ahead mode, so the store never needs a rollback journal under its own
    // name (one left hot by a kill would keep a reader from it); the close folds the log into
    // the file and removes it.
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        failure = {rc, db ? sqlite3_system_errno(db) : 0, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        if (failure.systemErrno) failure.reason += fmt::format(" ({})", std::strerror(failure.systemErrno));
    }
    sqlite3_close_v2(db);
    std::error_code ec;
    if (rc == SQLITE_OK && Exists(temp + "-wal")) {
        rc = SQLITE_CANTOPEN;
        failure = {rc, 0, "the new store's log was not folded into it"};
    }
    if (rc != SQLITE_OK) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(temp + suffix, ec);
        return false;
    }
    int error = 0;
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) error = errno;
    if (fd >= 0) ::close(fd);
    // A link never replaces a store that appeared meanwhile; a file system without links gets a
    // rename, still whole or absent at any instant.
    if (!error && ::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST &&
        ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    fs::remove(temp, ec);
    if (error) {
        failure = {SQLITE_CANTOPEN, error, fmt::format("cannot put the new store in place ({})", std::strerror(error))};
        return false;
    }
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path, SaveBackups* backups) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->file_ = path;
    if (path == ":memory:") {
        store->OpenInMemory();
        return store;
    }

    if (const std::string why = StorePathProblem(path); !why.empty()) {
        // SQLite would block for good on a FIFO, or fail for a reason no retry mends: the session
        // runs in memory and never writes there.
        store->FallBack("the save " + why, why, nullptr);
        return store;
    }
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        // No folder, so no file and no career in it: the empty memory store is an exact copy.
        store->FallBack("its folder cannot be made", fmt::format("cannot create its folder: {}", ec.message()), nullptr);
        store->copied_ = true;
        return store;
    }
    Failure failure;
    OpenResult result = store->CreateOrOpen(path, failure);
    if (result == OpenResult::Ok) return store;

    if (result == OpenResult::Unusable && Exists(file)) {
        const std::string aside = AsideName(path);
        Log::Error(fmt::format("settings: {} is not a usable settings store ({}); moving it aside to {} "
                               "and starting a fresh store",
                               path, failure.reason, aside));
        if (backups) backups->TakeFile(path, "damaged");
        std::string error;
        if (!MoveAside(path, aside, error)) {
            // Damaged and stuck where it is: nothing in it can be trusted, and nothing may replace it.
            store->FallBack("the save is damaged and cannot be moved aside", error, nullptr);
            return store;
        }
        result = store->CreateOrOpen(path, failure);
        if (result == OpenResult::Ok) return store;
    }
    // The file is kept as it is; the session runs on a copy of what it holds.
    const std::string problem = ProblemText(failure.code, failure.systemErrno);
    // Only a file known to be absent holds no career; one that cannot be seen may hold one.
    if (PathExists(path) == false) {
        store->FallBack(problem, failure.reason, nullptr);
        store->copied_ = true;  // no file, no career: the empty store is an exact copy
        return store;
    }
    sqlite3* source = OpenForReading(path);
    store->FallBack(problem, failure.reason, source);
    sqlite3_close_v2(source);
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenReadOnly(const std::string& path) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->file_ = path;
    store->readOnly_ = true;
    std::string unseen;
    const std::optional<bool> exists = path == ":memory:" ? false : PathExists(path, &unseen);
    const std::string why = exists ? StorePathProblem(path) : "cannot be reached (" + unseen + ")";
    if (exists == false && why.empty()) {
        store->OpenInMemory();
        store->path_ = path;
        return store;
    }
    if (!why.empty()) {
        store->OpenInMemory();
        store->copied_ = false;
        store->SetProblem("it " + why);
        return store;
    }
    Failure failure;
    sqlite3* source = OpenForReading(path, &failure);
    if (source) {
        // Tools read a snapshot: the copy is taken at once and the file let go.
        store->OpenInMemory();
        const auto entries = ReadAll(source);
        sqlite3_close_v2(source);
        if (entries) {
            store->readOnly_ = false;
            bool ok = store->BeginWrite();
            for (const SettingsEntry& e : *entries) ok = ok && store->Put(e.key, e.type, e.i, e.f, e.s);
            ok = ok && store->Step(kCommit, {});
            store->readOnly_ = true;
            store->path_ = path;
            if (ok) return store;
        }
        failure = {SQLITE_CORRUPT, 0, "its settings cannot be read"};
    }
    store->OpenInMemory();
    store->copied_ = false;
    store->SetProblem(fmt::format("{} ({})", ProblemText(failure.code, failure.systemErrno), failure.reason));
    return store;
}

SettingsStore::OpenResult SettingsStore::CreateOrOpen(const std::string& path, Failure& failure) {
    // Also when the store is there: a kill between its link and the removal of its other name.
    ClearUnfinishedStores(path);
    // A name that fits SQLite's limit only without the building name's suffix is made in place.
    if (PathExists(path) == false && StorePathTooLong(NewStoreName(path, long(::getpid()))).empty() &&
        !CreateWhole(path, failure))
        return OpenResult::Unavailable;
    return TryOpen(path, failure);
}

} // namespace engine
