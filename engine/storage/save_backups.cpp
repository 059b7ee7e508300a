/*
 * Keeps timed copies of the settings store, one folder per backup with a save.db inside. Take
 * builds the copy in a partial folder, renames it once complete and then prunes the oldest;
 * TakeFile does the same for a store file it opens read-only. Names lists the finished backups,
 * and naming, pruning and IsBackup all rest on that list. The fixed-width time and sequence at the
 * start of each name make a plain sort chronological.
 */
#include "engine/storage/save_backups.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;
namespace {

// The dot is a character WellFormed rejects, so a folder with this suffix is not listed as a
// backup.
constexpr std::string_view kPartial = ".partial";

// Names are "YYYYMMDD-HHMMSS-NN-<why>": the UTC time, a sequence within that second, and a why
// of lower-case letters, digits and dashes. Byte order is the order they were taken in.
constexpr size_t kStampLength = 15, kSeqAt = 16, kWhyAt = 19, kLongestWhy = 40;

// Dashes must sit at 8, 15 and 18, and at least one character must follow from 19. NewName and
// TimeOf cut names by these positions, so they rely on this check.
bool WellFormed(std::string_view name) {
    if (name.size() <= kWhyAt || name.size() > 80) return false;
    auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(name[i])) != 0; };
    for (size_t i = 0; i < kStampLength; ++i)
        if (i == 8 ? name[i] != '-' : !digit(i)) return false;
    if (name[kStampLength] != '-' || !digit(kSeqAt) || !digit(kSeqAt + 1) || name[kSeqAt + 2] != '-') return false;
    return std::all_of(name.begin() + kWhyAt, name.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-';
    });
}

// Makes the why part of a name: letters are lowered, each run of other characters becomes one
// dash, and dashes at the ends go. "Reset: all data!" becomes "reset-all-data"; text without a
// letter or digit gives "backup".
std::string Slug(std::string_view why) {
    std::string slug;
    for (const char c : why) {
        if (std::isalnum(static_cast<unsigned char>(c))) slug += char(std::tolower(static_cast<unsigned char>(c)));
        else if (!slug.empty() && slug.back() != '-') slug += '-';
        // Characters are added one at a time, so stopping here keeps the slug at 40 or fewer.
        if (slug.size() >= kLongestWhy) break;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? "backup" : slug;
}

} // namespace

std::string SaveBackups::NewName(std::string_view why) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    // One more than the highest sequence used in this second: with 01 and 03 on disk the next is
    // 04, so a gap is not refilled and the order holds.
    int seq = 1;
    for (const std::string& taken : Names())
        if (taken.compare(0, kStampLength, stamp) == 0) seq = std::max(seq, std::stoi(taken.substr(kSeqAt, 2)) + 1);
    // The cap keeps the sequence at the two digits WellFormed expects.
    return fmt::format("{}-{:02}-{}", stamp, std::min(seq, 99), Slug(why));
}

std::string SaveBackups::Take(const SettingsStore& store, std::string_view why) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Error(fmt::format("backups: cannot make {}: {}", folder_, ec.message()));
        return {};
    }
    // Leftovers of a backup that was cut short.
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > kPartial.size() && file.ends_with(kPartial)) fs::remove_all(entry.path(), ec);
    }
    std::string name = NewName(why);
    const fs::path partial = fs::path(folder_) / (name + std::string(kPartial));
    fs::create_directories(partial, ec);
    if (ec || !store.BackupTo((partial / "save.db").string())) {
        // Only a folder error is logged here; ec is clear when it was BackupTo that failed.
        if (ec) Log::Error(fmt::format("backups: cannot make {}: {}", partial.string(), ec.message()));
        fs::remove_all(partial, ec);
        return {};
    }
    // The rename is what publishes the backup. A crash before it leaves only a partial folder,
    // which the next Take removes.
    fs::rename(partial, fs::path(folder_) / name, ec);
    if (ec) {
        Log::Error(fmt::format("backups: cannot name the backup {}: {}", name, ec.message()));
        fs::remove_all(partial, ec);
        return {};
    }
    Log::Info(fmt::format("backups: saved a copy of the save as {} in {}", name, folder_));
    // Pruned only after the new backup is in place, so a failed one costs no older copy.
    Prune();
    return name;
}

std::string SaveBackups::TakeFile(const std::string& storeFile, std::string_view why) {
    const std::unique_ptr<SettingsStore> store = SettingsStore::OpenReadOnly(storeFile);
    if (!store->OnFile()) {
        Log::Warning(fmt::format("backups: {} cannot be read ({}), so no backup of it is made", storeFile, store->Problem()));
        return {};
    }
    return Take(*store, why);
}

std::vector<std::string> SaveBackups::Names(std::string* error) const {
    std::vector<std::string> names;
    std::error_code ec, fileEc;
    // Keeps the first problem only, and only when the caller passed a string to hold it.
    const auto note = [&](const std::error_code& e, const std::string& what) {
        if (error && error->empty()) *error = fmt::format("{}: {}", what, e.message());
    };
    fs::directory_iterator it(folder_, ec);
    // No folder (or a file where it should be) holds no backup.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) note(ec, folder_);
    while (!ec && it != fs::directory_iterator()) {
        const std::string name = it->path().filename().string();
        const fs::path file = it->path() / "save.db";
        if (WellFormed(name)) {
            // A well-named entry without a store is left out silently; other errors in looking at
            // it are noted and the walk goes on.
            if (fs::is_regular_file(file, fileEc)) names.push_back(name);
            else if (fileEc && fileEc != std::errc::no_such_file_or_directory) note(fileEc, file.string());
        }
        // The error_code form does not throw; on failure the loop ends and the names found so far
        // are returned.
        it.increment(ec);
        if (ec) note(ec, folder_);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Uses a name of the greatest length NewName makes, 19 characters up to the why plus 40 for it, so
// 59.
std::string SaveBackups::LongestStoreFile() const {
    // Take's "<name>.partial/save.db", and BackupTo's ".partial" beside that.
    return (fs::path(folder_) / (std::string(kWhyAt + kLongestWhy, 'x') + std::string(kPartial)) / "save.db").string() +
           std::string(kPartial);
}

// True only for a backup on disk now. The form is tested first, so a malformed name costs no
// folder scan.
bool SaveBackups::IsBackup(std::string_view name) const {
    if (!WellFormed(name) || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    const std::vector<std::string> names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Only joins the path; whether such a backup exists is for IsBackup to answer.
std::string SaveBackups::StoreFileOf(std::string_view name) const {
    return (fs::path(folder_) / std::string(name) / "save.db").string();
}

// Cuts the UTC time out of the name by position and returns it as YYYY-MM-DDTHH:MM:SSZ, or empty
// for a malformed name.
std::string SaveBackups::TimeOf(std::string_view n) {
    if (!WellFormed(n)) return {};
    const std::string s(n);
    return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + "T" + s.substr(9, 2) + ":" + s.substr(11, 2) +
           ":" + s.substr(13, 2) + "Z";
}

void SaveBackups::Prune() const {
    std::vector<std::string> names = Names();
    std::error_code ec;
    while (names.size() > kKeep) {
        fs::remove_all(fs::path(folder_) / names.front(), ec);
        // Dropped from the list even if the removal failed, so the loop ends; the next Prune finds
        // that folder again.
        names.erase(names.begin());
    }
}

} // namespace engine
