// engine/storage/save_backups.h — rolling backups of the settings store, one folder each under
// "<data dir>/backups/", named by the UTC time they were taken, a count within that second and
// why ("20261224-191500-01-day"), so names sort in the order they were taken. Each holds a
// save.db: a whole SQLite store, so `daycare --dump-save --data-dir <that folder>` reads it. The
// newest kKeep are kept. Relies on SettingsStore::BackupTo and the clock.
//
//   SaveBackups backups(dataDir + "/backups");
//   backups.Take(store, "reset");        // before the step that destroys saved values
//
// A backup is written into "<name>.partial" and renamed when whole: a kill or a power cut during
// one leaves the store and every older backup as they were, and the next Take clears the leftover.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore;

class SaveBackups {
public:
    static constexpr size_t kKeep = 10;

    explicit SaveBackups(std::string folder) : folder_(std::move(folder)) {}

    // Copies the store's committed values into a new backup, then drops the oldest beyond kKeep.
    // Returns the new backup's name, or empty (logged) when none could be made; the store is
    // only read.
    std::string Take(const SettingsStore& store, std::string_view why);
    // The same for a store file nothing has open (a damaged one about to be moved aside): a file
    // that cannot be read gets no backup (logged), and the caller keeps its bytes.
    std::string TakeFile(const std::string& storeFile, std::string_view why);

    // Whole backups, oldest first. A folder that cannot be read gives what could be listed and,
    // with `error`, the system's reason (no folder at all is no backup, not an error).
    std::vector<std::string> Names(std::string* error = nullptr) const;
    // True for the name of a listed backup: no path separator, no "..", nothing hidden.
    bool IsBackup(std::string_view name) const;
    // "<folder>/<name>/save.db"
    std::string StoreFileOf(std::string_view name) const;
    // The time a backup was taken, from its name, as ISO 8601 in UTC ("2026-12-24T19:15:00Z").
    static std::string TimeOf(std::string_view name);
    const std::string& Folder() const { return folder_; }
    // The longest file name a backup hands SQLite (the copy of a store under construction), so a
    // caller can tell beforehand whether every backup's name fits SQLite's limit.
    std::string LongestStoreFile() const;

private:
    std::string NewName(std::string_view why) const;
    void Prune() const;
    std::string folder_;
};

} // namespace engine
