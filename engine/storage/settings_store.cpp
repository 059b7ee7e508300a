#include "engine/storage/settings_store.h"

#include "engine/core/log.h"
#include "engine/storage/settings_sql.h"
#include "engine/storage/store_copy.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace engine {
using namespace settings_sql;

namespace {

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

// The write-ahead log stays on disk between commits, and a checkpoint comes every 64 pages
// (256 KB at SQLite's 4 KB pages), well inside the size the log is cut back to: once the log has
// reached its working size, a commit overwrites blocks the file already has instead of growing
// it, and its one fsync then has no file size to record as well. The log is not kept past the
// close (SQLite would empty a kept log with a size limit anyway), so a store opened on a full
// disk still finds out at once that it cannot write.
constexpr const char* kWalCheckpointPages = "PRAGMA wal_autocheckpoint = 64";
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit = 524288";

} // namespace

const char* SettingsTypeName(SettingsEntry::Type type) {
    switch (type) {
    case SettingsEntry::Type::Int: return "int";
    case SettingsEntry::Type::Float: return "float";
    case SettingsEntry::Type::Text: return "text";
    }
    return "int";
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

bool SettingsStore::Write(const SettingsEntry& entry, PendingOp::Kind kind) {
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
        if (path_ != ":memory:") AskStoreCopy();
        return true;
    }
    // The file cannot take the writes (disk full, I/O error): keep them, with everything
    // committed before, in memory, and try the file again at the next flush.
    if (path_ != ":memory:") FailedOnFile();
    return false;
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
