#include "engine/storage/settings_store.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/save_backups.h"
#include "engine/storage/store_path.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <filesystem>
#include <limits>

namespace engine {
namespace fs = std::filesystem;
namespace {

// The value column has no declared type, so SQLite keeps each value as it was bound (INTEGER,
// REAL or TEXT); `kind` says which API type owns the key. Keys sort in byte order (BINARY).
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),"
    " value"
    ") WITHOUT ROWID";

// One cached statement per operation, in the order of SettingsStore::Stmt. Keys and values are
// always bound parameters.
constexpr const char* kStatements[] = {
    "SELECT kind, value FROM settings WHERE key = ?1",
    "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "SELECT key, kind, value FROM settings ORDER BY key",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};
constexpr const char* kActions[] = {
    "reading", "writing", "deleting", "deleting every key", "listing the keys",
    "starting a transaction", "committing", "rolling back",
};

// A second game process may hold the write lock for a moment; wait for it rather than fail.
constexpr int kBusyTimeoutMs = 2000;
// The write-ahead log stays on disk between commits, and a checkpoint comes every 64 pages
// (256 KB at SQLite's 4 KB pages), well inside the size the log is cut back to: once the log has
// reached its working size, a commit overwrites blocks the file already has instead of growing
// it, and its one fsync then has no file size to record as well. The log is not kept past the
// close (SQLite would empty a kept log with a size limit anyway), so a store opened on a full
// disk still finds out at once that it cannot write.
constexpr const char* kWalCheckpointPages = "PRAGMA wal_autocheckpoint = 64";
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit = 524288";

// SQLite stores an empty view's possibly null pointer as NULL; bind an empty text instead.
// SQLITE_STATIC is safe: every statement is stepped and reset before the caller's text goes away.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return {text ? text : "", size_t(sqlite3_column_bytes(stmt, col))};
}

// Fills `entry` from the kind and value columns starting at `col`; false for an unknown kind.
bool ReadValue(sqlite3_stmt* stmt, int col, SettingsEntry& entry) {
    const std::string_view kind = ColumnText(stmt, col);
    if (kind == "int") {
        entry.type = SettingsEntry::Type::Int;
        entry.i = sqlite3_column_int64(stmt, col + 1);
    } else if (kind == "float") {
        entry.type = SettingsEntry::Type::Float;
        // SQLite keeps a NaN as NULL.
        entry.f = sqlite3_column_type(stmt, col + 1) == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                                      : sqlite3_column_double(stmt, col + 1);
    } else if (kind == "text") {
        entry.type = SettingsEntry::Type::Text;
        entry.s = ColumnText(stmt, col + 1);
    } else {
        return false;
    }
    return true;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// SQLite's companions of a database file; they move with it so the copy aside stays openable
// and a fresh store never picks up the old write-ahead log.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string AsideName(const std::string& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    for (int n = 2; Exists(name) || Exists(name + "-wal"); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    for (const char* suffix : kCompanions) {
        if (ec) break;
        if (Exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    }
    if (ec) error = fmt::format("cannot move it aside: {}", ec.message());
    return !ec;
}

// What the player is told about a failure, from SQLite's primary code and the system errno.
std::string ProblemText(int code, int systemErrno) {
    if (systemErrno == EMFILE || systemErrno == ENFILE) return "too many files are open";
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full";
    if (systemErrno == EACCES || systemErrno == EPERM) return "permission to open the save is denied";
    switch (code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_IOERR: return "the disk reported an I/O error";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the save";
    case SQLITE_READONLY: return "the save is write-protected";
    case SQLITE_NOMEM: return "the system is out of memory";
    case SQLITE_PERM: return "the save may not be opened";
    case SQLITE_CANTOPEN: return "the save cannot be opened";
    default: return sqlite3_errstr(code);
    }
}

// A file name as an SQLite URI path: the characters that would end or escape the path are
// percent-encoded, so no name can add a query parameter.
std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') out += fmt::format("%{:02x}", int(static_cast<unsigned char>(c)));
        else out += c;
    }
    return out;
}

// True when the database behind `db` has a settings table; false when it has none (what a first
// start killed part way left before stores were built whole), nullopt when it cannot tell.
std::optional<bool> HasSettingsTable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<bool> has;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                           &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        has = sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    return has;
}

// Every row of the settings table behind `db`; nullopt when it cannot be read whole. A database
// without the table reads as empty, as the game opening it would find it.
std::optional<std::vector<SettingsEntry>> ReadAll(sqlite3* db) {
    if (!db) return std::nullopt;
    if (HasSettingsTable(db) == false) return std::vector<SettingsEntry>();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::vector<SettingsEntry> entries;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        SettingsEntry entry;
        entry.key = ColumnText(stmt, 0);
        if (ReadValue(stmt, 1, entry)) entries.push_back(std::move(entry));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return std::nullopt;
    return entries;
}

// A read-only connection that can read the settings table, or null. A write-ahead log with
// frames in it needs the ordinary connection (and its shared-memory file); without one the
// database file alone holds everything, which the immutable form reads with one descriptor.
sqlite3* OpenForReading(const std::string& path, SettingsStore::Failure* failure = nullptr) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        code = sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK || HasSettingsTable(db) == false) return db;
    }
    if (failure) {
        failure->code = code;
        failure->systemErrno = db ? sqlite3_system_errno(db) : 0;
        failure->reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
    sqlite3_close_v2(db);
    db = nullptr;
    std::error_code ec;
    const auto walSize = fs::file_size(path + "-wal", ec);
    if (!ec && walSize > 0) return nullptr;
    if (sqlite3_open_v2(UriPath(path).append("?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK &&
        (sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr) == SQLITE_OK ||
         HasSettingsTable(db) == false))
        return db;
    sqlite3_close_v2(db);
    return nullptr;
}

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

const char* SettingsTypeName(SettingsEntry::Type type) {
    switch (type) {
    case SettingsEntry::Type::Int: return "int";
    case SettingsEntry::Type::Float: return "float";
    case SettingsEntry::Type::Text: return "text";
    }
    return "int";
}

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

void SettingsStore::SetProblem(std::string problem) {
    if (problem == problem_) return;
    problem_ = std::move(problem);
    ++statusRevision_;
}

void SettingsStore::FallBack(const std::string& problem, const std::string& detail, sqlite3* source) {
    std::optional<std::vector<SettingsEntry>> entries = ReadAll(source);
    // SQLite may have rolled back the open transaction with the failure: the writes since the
    // last commit are played again over what the file holds.
    const std::vector<PendingOp> pending = std::exchange(pending_, {});
    Close();
    OpenInMemory();
    copied_ = entries.has_value();
    if (entries) {
        bool ok = BeginWrite();
        for (const SettingsEntry& e : *entries) ok = ok && Put(e.key, e.type, e.i, e.f, e.s);
        for (const PendingOp& op : pending) {
            if (!ok) break;
            if (op.kind == PendingOp::Put) {
                ok = Put(op.entry.key, op.entry.type, op.entry.i, op.entry.f, op.entry.s);
            } else if (op.kind == PendingOp::Delete) {
                BindText(stmts_[kDelete], 1, op.entry.key);
                ok = Step(kDelete, op.entry.key);
            } else {
                ok = Step(kDeleteAll, {});
            }
        }
        ok = ok && Step(kCommit, {});
        copied_ = ok;
    }
    SetProblem(problem);
    lastRetryFailure_ = detail;
    if (copied_)
        Log::Error(fmt::format("settings: cannot use {} ({}); the file is left as it is, the game runs on a copy of "
                               "its values in memory and tries the file again at every save",
                               file_, detail));
    else
        Log::Error(fmt::format("settings: cannot use {} ({}) and cannot read its values; the file is left as it is "
                               "and this session's settings are kept in memory only, never written to it",
                               file_, detail));
}

bool SettingsStore::Reattach() {
    if (OnFile() || !copied_ || readOnly_ || file_ == ":memory:") return false;
    std::unique_ptr<SettingsStore> fresh(new SettingsStore());
    fresh->file_ = file_;
    Failure failure;
    std::error_code ec;
    if (fs::path(file_).has_parent_path()) fs::create_directories(fs::path(file_).parent_path(), ec);
    bool ok = !ec && fresh->CreateOrOpen(file_, failure) == OpenResult::Ok;
    if (ok && !fresh->ReplaceAll(All())) {
        ok = false;
        failure = {fresh->lastCode_, 0, "the values could not be written"};
    }
    if (!ok) {
        if (ec) failure = {SQLITE_CANTOPEN, ec.value(), ec.message()};
        if (failure.reason != lastRetryFailure_)
            Log::Warning(fmt::format("settings: {} still cannot be written ({}); the values stay in memory", file_,
                                     failure.reason));
        lastRetryFailure_ = failure.reason;
        SetProblem(ProblemText(failure.code, failure.systemErrno));
        return false;
    }
    Close();
    db_ = std::exchange(fresh->db_, nullptr);
    stmts_ = std::exchange(fresh->stmts_, {});
    path_ = file_;
    lastRetryFailure_.clear();
    SetProblem({});
    Log::Info(fmt::format("settings: {} can be written again; the values kept in memory are saved there", file_));
    return true;
}

SettingsStore::OpenResult SettingsStore::TryOpen(const std::string& path, Failure& failure, bool readOnly) {
    path_ = path;
    failure = {};
    std::string& reason = failure.reason;
    const bool memory = path == ":memory:";
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    bool damaged = false;  // SQLite says the file is not a database, or not ours
    // Runs one set-up statement; `expect`, when given, is the text its first row must hold.
    auto setup = [&](const char* sql, const char* expect, bool mismatchIsDamage) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            const std::string_view got = rc == SQLITE_ROW ? ColumnText(stmt, 0) : std::string_view();
            rc = SQLITE_OK;
            if (expect && got != expect) {
                std::string said(got);
                std::replace(said.begin(), said.end(), '\n', ' ');
                reason = fmt::format("{} says \"{}\"", sql, said);
                rc = mismatchIsDamage ? SQLITE_CORRUPT : SQLITE_CANTOPEN;
                damaged = mismatchIsDamage;
            }
        } else {
            reason = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_OK;
    };

    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    } else {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
            reason = "the file is write-protected";
            rc = SQLITE_READONLY;
        } else if ((memory || (setup("PRAGMA journal_mode = WAL", "wal", false) &&
                               setup("PRAGMA synchronous = FULL", nullptr, false) &&
                               setup(kWalCheckpointPages, nullptr, false) && setup(kWalSizeLimit, nullptr, false) &&
                               setup("PRAGMA quick_check(1)", "ok", true))) &&
                   setup(kSchema, nullptr, false)) {
            for (int i = 0; i < kStmtCount && rc == SQLITE_OK; ++i) {
                rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[size_t(i)],
                                        nullptr);
                if (rc != SQLITE_OK) {
                    reason = sqlite3_errmsg(db_);
                    // A settings table of another shape: a database, but not a settings store.
                    damaged = (rc & 0xff) == SQLITE_ERROR;
                }
            }
        }
    }
    failure.code = rc;
    if (rc == SQLITE_OK) return OpenResult::Ok;
    failure.systemErrno = db_ ? sqlite3_system_errno(db_) : 0;
    if (failure.systemErrno) reason += fmt::format(" ({})", std::strerror(failure.systemErrno));
    Close();
    const int primary = rc & 0xff;
    if (damaged || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::Unusable;
    return OpenResult::Unavailable;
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

void SettingsStore::OpenInMemory() {
    Close();
    Failure failure;
    if (TryOpen(":memory:", failure) != OpenResult::Ok) {
        // Only running out of memory gets here; every operation then does nothing.
        Log::Error(fmt::format("settings: cannot create an in-memory store either ({})", failure.reason));
    }
    path_ = ":memory:";
}

void SettingsStore::Close() {
    for (sqlite3_stmt*& stmt : stmts_) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SettingsStore::~SettingsStore() {
    Flush();
    Close();
}

bool SettingsStore::Step(Stmt which, std::string_view key) const {
    return Done(which, sqlite3_step(stmts_[which]), key);
}

bool SettingsStore::Done(Stmt which, int rc, std::string_view key) const {
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        lastCode_ = rc;
        Log::Error(fmt::format("settings: {}{}{}{} failed in {}: {}", kActions[which], key.empty() ? "" : " \"",
                               key, key.empty() ? "" : "\"", path_, sqlite3_errmsg(db_)));
    }
    sqlite3_reset(stmts_[which]);
    sqlite3_clear_bindings(stmts_[which]);
    return ok;
}

bool SettingsStore::BeginWrite() {
    if (!db_) return false;
    if (readOnly_) {
        Log::Error(fmt::format("settings: {} is open for reading only; the write is refused", file_));
        return false;
    }
    if (!sqlite3_get_autocommit(db_)) return true; // the open transaction takes this write too
    return Step(kBegin, {});
}

bool SettingsStore::Lookup(std::string_view key, SettingsEntry& entry) const {
    if (!db_) return false;
    sqlite3_stmt* stmt = stmts_[kGet];
    BindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    const bool found = rc == SQLITE_ROW && ReadValue(stmt, 0, entry);
    if (rc == SQLITE_ROW && !found)
        Log::Warning(fmt::format("settings: key \"{}\" has an unknown kind \"{}\"; treated as absent", key,
                                 ColumnText(stmt, 0)));
    Done(kGet, rc, key);
    return found;
}

bool SettingsStore::Typed(std::string_view key, SettingsEntry::Type wanted, SettingsEntry& entry) const {
    if (!Lookup(key, entry)) return false;
    if (entry.type == wanted) return true;
    Log::Warning(fmt::format("settings: key \"{}\" is stored as {}, read as {}; using the default", key,
                             SettingsTypeName(entry.type), SettingsTypeName(wanted)));
    return false;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    SettingsEntry entry;
    if (!Typed(key, SettingsEntry::Type::Int, entry)) return def;
    if (entry.i < INT_MIN || entry.i > INT_MAX) {
        Log::Warning(fmt::format("settings: key \"{}\" holds {}, beyond a 32-bit int; using the default", key,
                                 entry.i));
        return def;
    }
    return int(entry.i);
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    SettingsEntry entry;
    return Typed(key, SettingsEntry::Type::Float, entry) ? float(entry.f) : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    SettingsEntry entry;
    return Typed(key, SettingsEntry::Type::Text, entry) ? std::move(entry.s) : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    SettingsEntry entry;
    return Lookup(key, entry);
}

bool SettingsStore::Put(std::string_view key, SettingsEntry::Type type, long long i, double f, std::string_view s) {
    if (key.empty()) {
        Log::Error("settings: refusing to store a value under an empty key");
        return false;
    }
    if (!BeginWrite()) return false;
    sqlite3_stmt* stmt = stmts_[kPut];
    BindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, SettingsTypeName(type), -1, SQLITE_STATIC);
    switch (type) {
    case SettingsEntry::Type::Int: sqlite3_bind_int64(stmt, 3, i); break;
    case SettingsEntry::Type::Float: sqlite3_bind_double(stmt, 3, f); break;
    case SettingsEntry::Type::Text: BindText(stmt, 3, s); break;
    }
    return Step(kPut, key);
}

bool SettingsStore::SetInt(std::string_view key, int value) { return Write({std::string(key), SettingsEntry::Type::Int, value}); }

bool SettingsStore::SetFloat(std::string_view key, float value) {
    return Write({std::string(key), SettingsEntry::Type::Float, 0, value});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return Write({std::string(key), SettingsEntry::Type::Text, 0, 0, std::string(value)});
}

void SettingsStore::DeleteKey(std::string_view key) { Write({std::string(key)}, PendingOp::Delete); }

void SettingsStore::DeleteAll() { Write({}, PendingOp::DeleteAll); }

bool SettingsStore::Write(SettingsEntry entry, PendingOp::Kind kind) {
    if (kind == PendingOp::Put && entry.key.empty()) {
        Log::Error("settings: refusing to store a value under an empty key");
        return false;
    }
    // Kept until the next commit, so a file that fails under them loses none (see FallBack).
    const bool onDisk = OnFile() && path_ != ":memory:";
    if (onDisk) pending_.push_back({kind, entry});
    bool ok = BeginWrite();
    if (ok) {
        switch (kind) {
        case PendingOp::Put: ok = Put(entry.key, entry.type, entry.i, entry.f, entry.s); break;
        case PendingOp::Delete:
            BindText(stmts_[kDelete], 1, entry.key);
            ok = Step(kDelete, entry.key);
            break;
        case PendingOp::DeleteAll: ok = Step(kDeleteAll, {}); break;
        }
    }
    if (ok || !onDisk || readOnly_) return ok;
    FailedOnFile();
    // Replayed into the memory copy with the other writes since the last commit.
    return !OnFile() && Copied();
}

void SettingsStore::FailedOnFile() {
    const int primary = lastCode_ & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || !db_) return;  // the next write or flush tries again
    FallBack(ProblemText(lastCode_, sqlite3_system_errno(db_)), sqlite3_errmsg(db_), db_);
}

bool SettingsStore::Flush() {
    if (!db_) return false;
    if (!OnFile()) {
        // The memory copy takes the writes; the file gets all of them once it can.
        if (!sqlite3_get_autocommit(db_)) Step(kCommit, {});
        return Reattach();
    }
    if (sqlite3_get_autocommit(db_)) {
        pending_.clear();
        return true; // nothing pending
    }
    if (Step(kCommit, {})) {
        pending_.clear();
        return true;
    }
    // The file cannot take the writes (disk full, I/O error): keep them, with everything
    // committed before, in memory, and try the file again at the next flush.
    if (path_ != ":memory:") FailedOnFile();
    return false;
}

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

bool SettingsStore::ReplaceAll(const std::vector<SettingsEntry>& entries) {
    // Earlier writes get their own commit, so a failure below rolls back only the replacement.
    if (!Flush()) return false;
    bool ok = BeginWrite() && Step(kDeleteAll, {});
    for (size_t n = 0; ok && n < entries.size(); ++n) {
        const SettingsEntry& e = entries[n];
        if (e.type == SettingsEntry::Type::Int && (e.i < INT_MIN || e.i > INT_MAX)) {
            Log::Error(fmt::format("settings: refusing {} for \"{}\", beyond a 32-bit int", e.i, e.key));
            ok = false;
        } else {
            ok = Put(e.key, e.type, e.i, e.f, e.s);
        }
    }
    ok = ok && Flush();
    if (!ok && !sqlite3_get_autocommit(db_)) Step(kRollback, {});
    return ok;
}

std::vector<SettingsEntry> SettingsStore::All() const {
    std::vector<SettingsEntry> entries;
    if (!db_) return entries;
    sqlite3_stmt* stmt = stmts_[kAll];
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        SettingsEntry entry;
        entry.key = ColumnText(stmt, 0);
        if (ReadValue(stmt, 1, entry))
            entries.push_back(std::move(entry));
        else
            Log::Warning(fmt::format("settings: key \"{}\" has an unknown kind; left out", entry.key));
    }
    Done(kAll, rc, {});
    return entries;
}

} // namespace engine
