/*
 * Turns SQLite's C interface into the small pieces a settings store needs: binding and reading
 * texts, decoding a kind and value pair, wording a failure, and opening a database just to read
 * it. Rows flow from a connection through ReadAll, which uses ColumnText for the key and ReadValue
 * for the rest. Both ReadAll and OpenForReading ask HasSettingsTable to tell a database without
 * the table from one that cannot be read.
 */
#include "engine/storage/settings_sql.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cerrno>
#include <limits>
#include <system_error>

namespace engine::settings_sql {
namespace fs = std::filesystem;

namespace {

// A file name as an SQLite URI path: the characters that would end or escape the path are
// percent-encoded, so no name can add a query parameter.
std::string UriPath(const std::string& path) {
    // For example, "a?b%.db" becomes "file:a%3fb%25.db"; '%' must be encoded too, or SQLite would
    // decode it as the start of an escape.
    std::string out = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') out += fmt::format("%{:02x}", int(static_cast<unsigned char>(c)));
        else out += c;
    }
    return out;
}

} // namespace

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // The length is passed explicitly, so a zero byte inside the text does not cut it short.
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// The view points into memory SQLite owns: copy it before the statement is stepped, reset or
// finalized.
std::string_view ColumnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    // Asked after sqlite3_column_text, which may convert the value, so the count is that of the
    // UTF-8 text.
    return {text ? text : "", size_t(sqlite3_column_bytes(stmt, col))};
}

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
        // `entry` is still untouched here, as each branch sets the type only after the kind has
        // matched.
        return false;
    }
    return true;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string ProblemText(int code, int systemErrno) {
    // The errno goes first because it is more specific: SQLITE_CANTOPEN with EMFILE reads as too
    // many open files.
    if (systemErrno == EMFILE || systemErrno == ENFILE) return "too many files are open";
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full";
    if (systemErrno == EACCES || systemErrno == EPERM) return "permission to open the save is denied";
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 10, SQLITE_IOERR.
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

std::optional<bool> HasSettingsTable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<bool> has;
    // A count gives a row even when nothing matches, so a missing row means the query failed and
    // `has` stays empty.
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1,
                           &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        has = sqlite3_column_int(stmt, 0) > 0;
    sqlite3_finalize(stmt);
    return has;
}

std::optional<std::vector<SettingsEntry>> ReadAll(sqlite3* db) {
    if (!db) return std::nullopt;
    // An empty optional does not equal false, so an undecided answer goes on to the query below,
    // which reports the failure.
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
    // An error part way drops the rows already read, so a partial list is never taken for the
    // whole.
    if (rc != SQLITE_DONE) return std::nullopt;
    return entries;
}

sqlite3* OpenForReading(const std::string& path, SettingsStore::Failure* failure) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Opening alone may not touch the file's contents; this query makes SQLite read them.
        code = sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK || HasSettingsTable(db) == false) return db;
    }
    // Filled before the close, while the handle still holds its error, and left filled if the
    // second attempt succeeds: judge success by the returned pointer.
    if (failure) {
        failure->code = code;
        failure->systemErrno = db ? sqlite3_system_errno(db) : 0;
        failure->reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
    sqlite3_close_v2(db);
    db = nullptr;
    std::error_code ec;
    // A missing log sets `ec` and, like an empty one, lets the immutable attempt go ahead.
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

} // namespace engine::settings_sql
