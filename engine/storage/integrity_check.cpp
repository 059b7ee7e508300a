/*
 * Opens a store file read-only with SQLite, runs its integrity check and joins the returned rows
 * into one string; a failure to open or prepare becomes the text instead.
 */
#include "engine/storage/integrity_check.h"

#include <sqlite3.h>

namespace engine {

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        verdict = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
            verdict = std::string("cannot check: ") + sqlite3_errmsg(db);
        } else {
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (!verdict.empty()) verdict += "; ";
                verdict += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
        }
        // Has to come before the close, which SQLite refuses while a statement is open; finalizing
        // null does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

} // namespace engine
