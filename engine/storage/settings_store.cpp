#include "engine/storage/settings_store.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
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

} // namespace

const char* SettingsTypeName(SettingsEntry::Type type) {
    switch (type) {
    case SettingsEntry::Type::Int: return "int";
    case SettingsEntry::Type::Float: return "float";
    case SettingsEntry::Type::Text: return "text";
    }
    return "int";
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    if (path == ":memory:") {
        store->OpenInMemory();
        return store;
    }

    std::string reason;
    OpenResult result = OpenResult::Unavailable;
    std::error_code ec;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec)
        reason = fmt::format("cannot create its folder: {}", ec.message());
    else
        result = store->TryOpen(path, reason);
    if (result == OpenResult::Ok) return store;

    if (result == OpenResult::Unusable && Exists(file)) {
        const std::string aside = AsideName(path);
        Log::Error(fmt::format("settings: {} is not a usable settings store ({}); moving it aside to {} "
                               "and starting a fresh store",
                               path, reason, aside));
        if (MoveAside(path, aside, reason) && store->TryOpen(path, reason) == OpenResult::Ok) return store;
    }
    Log::Error(fmt::format("settings: cannot use {} ({}); settings are kept in memory only and will not "
                           "be saved this session",
                           path, reason));
    store->OpenInMemory();
    return store;
}

SettingsStore::OpenResult SettingsStore::TryOpen(const std::string& path, std::string& reason) {
    path_ = path;
    const bool memory = path == ":memory:";
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Runs one set-up statement; `expect`, when given, is the text its first row must hold.
    auto setup = [&](const char* sql, const char* expect) {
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
                rc = SQLITE_CORRUPT;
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
        if (sqlite3_db_readonly(db_, "main") == 1) {
            reason = "the file is write-protected";
            rc = SQLITE_READONLY;
        } else if ((memory || (setup("PRAGMA journal_mode = WAL", "wal") &&
                               setup("PRAGMA synchronous = FULL", nullptr) && setup("PRAGMA quick_check(1)", "ok"))) &&
                   setup(kSchema, nullptr)) {
            for (int i = 0; i < kStmtCount && rc == SQLITE_OK; ++i) {
                rc = sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[size_t(i)],
                                        nullptr);
                if (rc != SQLITE_OK) reason = sqlite3_errmsg(db_);
            }
        }
    }
    if (rc == SQLITE_OK) return OpenResult::Ok;
    Close();
    const int primary = rc & 0xff;
    // Valid data that another process holds or the system protects is left where it is.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_READONLY)
        return OpenResult::Unavailable;
    return OpenResult::Unusable;
}

void SettingsStore::OpenInMemory() {
    Close();
    std::string reason;
    if (TryOpen(":memory:", reason) != OpenResult::Ok) {
        // Only running out of memory gets here; every operation then does nothing.
        Log::Error(fmt::format("settings: cannot create an in-memory store either ({})", reason));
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
        Log::Error(fmt::format("settings: {}{}{}{} failed in {}: {}", kActions[which], key.empty() ? "" : " \"",
                               key, key.empty() ? "" : "\"", path_, sqlite3_errmsg(db_)));
    }
    sqlite3_reset(stmts_[which]);
    sqlite3_clear_bindings(stmts_[which]);
    return ok;
}

bool SettingsStore::BeginWrite() {
    if (!db_) return false;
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

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, SettingsEntry::Type::Int, value, 0, {}); }

void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, SettingsEntry::Type::Float, 0, value, {}); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, SettingsEntry::Type::Text, 0, 0, value);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (!BeginWrite()) return;
    BindText(stmts_[kDelete], 1, key);
    Step(kDelete, key);
}

void SettingsStore::DeleteAll() {
    if (BeginWrite()) Step(kDeleteAll, {});
}

bool SettingsStore::Flush() {
    if (!db_) return false;
    if (sqlite3_get_autocommit(db_)) return true; // nothing pending
    return Step(kCommit, {});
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
