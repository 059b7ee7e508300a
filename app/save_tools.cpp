/*
 * Runs the command line's one-shot jobs on a save store: listing and restoring backups, dumping
 * the save as text and importing such text. Listing and dumping open stores read-only and gather
 * their text before a single write to stdout, while messages go to stderr, so the output can be
 * piped. The two jobs that change the save share one order: read and check the new entries
 * completely, open the save for writing, back it up, then replace everything in one call. A
 * failure at one of these steps returns 2 before the next begins.
 */
#include "app/save_tools.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/storage/save_backups.h"
#include "engine/storage/save_text.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/store_path.h"
#include "game/persistence/save_keys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The bytes of `file`, or nullopt with `why` set. Opened without blocking (a FIFO with no writer
// would wait forever) and read up to the cap, so /dev/zero or a huge file cannot fill memory.
std::optional<std::string> ReadImportFile(const std::string& file, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> text;
    // Asked of the open descriptor rather than the path, so the type and size judged here belong
    // to the very file that is read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        why = "is a folder, not a save file";
    } else if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
    } else if (st.st_size == 0) {
        why = "is empty";
    } else if (size_t(st.st_size) > kMaxImportBytes) {
        // The cap itself is allowed: 67108864 bytes pass and one more is refused. The test comes
        // before the buffer is allocated, since the buffer takes its size from the file.
        why = "is larger than 64 MB, far beyond any save";
    } else {
        std::string bytes(size_t(st.st_size), '\0');
        size_t got = 0;
        // A read may return fewer bytes than asked for, so the loop goes on from what it has. A
        // call interrupted by a signal is repeated, and 0 means the file ended early.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += size_t(n);
        }
        // A file that shrank while being read is taken as far as it goes; one that grew is cut
        // at its size when opened, which the line check below then judges.
        if (why.empty()) {
            // Reached only when no read failed, so a partly read file is never returned after an
            // error. The resize drops the unfilled zero bytes at the end, which would otherwise
            // reach the parser as text.
            bytes.resize(got);
            if (bytes.empty()) why = "is empty";
            else text = std::move(bytes);
        }
    }
    ::close(fd);
    return text;
}

// Gives the import's failures one wording and one exit code. It promises an unchanged save, so
// call it only where nothing has been replaced yet.
int Refuse(const std::string& file, const std::string& why) {
    Tell(fmt::format("{} {} (the save was not changed)", file, why));
    return 2;
}

} // namespace

std::string SavePath(const std::string& dataDir) { return dataDir + "/save.db"; }
std::string BackupsPath(const std::string& dataDir) { return dataDir + "/backups"; }

std::string DataFolderProblem(const std::string& dataDir, bool withBackups) {
    const std::string save = SavePath(dataDir);
    const engine::SaveBackups backups(BackupsPath(dataDir));
    // Checking the longest path is enough for the length test, because each shorter one then fits
    // too. Length is judged before the save's other path problems, so a folder that is too deep
    // gets the advice about a shorter one.
    const std::string longest = withBackups ? backups.LongestStoreFile() : save;
    if (const std::string why = engine::StorePathTooLong(longest); !why.empty())
        return "the data folder " + dataDir + " is too deep to hold the save" + (withBackups ? " and its backups" : "") +
               ": " + (withBackups ? "a backup's file" : "the save") + " there " + why +
               "; give a shorter --data-dir (nothing was read or written)";
    if (const std::string why = engine::StorePathProblem(save); !why.empty())
        return "the save " + save + " " + why + "; nothing was read or written";
    return {};
}

void Tell(const std::string& message) {
    std::fprintf(stderr, "daycare: %s\n", engine::Log::OneLine(message).c_str());
}

int WriteOut(const std::string& text) {
    // The flush belongs to the test: fwrite may only fill the buffer, and a full disk then shows
    // up when the buffer is written out. errno is copied at once because the calls that build and
    // print the message may change it.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    const int error = errno;
    Tell(fmt::format("cannot write the output: {}", std::strerror(error)));
    return 2;
}

int ListBackups(const std::string& dataDir) {
    const engine::SaveBackups backups(BackupsPath(dataDir));
    constexpr const game::SaveKeyRow& dayKey = game::FindSaveKey("dayCount");
    constexpr const game::SaveKeyRow& creditKey = game::FindSaveKey("PlayerCredit");
    std::string error;
    const std::vector<std::string> names = backups.Names(&error);
    int code = 0;
    // An error here does not end the listing: the names that were found are still printed, and the
    // exit code stays 2.
    if (!error.empty()) {
        Tell(fmt::format("cannot read the backups: {}", error));
        code = 2;
    }
    std::string listed;
    for (const std::string& name : names) {
        const auto store = engine::SettingsStore::OpenReadOnly(backups.StoreFileOf(name));
        // One unreadable backup is named and skipped, so the others can still be listed and chosen
        // for a restore.
        if (!store->OnFile()) {
            Tell(fmt::format("the backup {} cannot be read: {}", name, store->Problem()));
            code = 2;
            continue;
        }
        // The day being played: the saved count of finished days minus one, plus two.
        const long long day = (long long)store->GetInt(game::SaveKeys::Name(dayKey), dayKey.intDefault) + 2;
        const std::string credits = store->GetString(game::SaveKeys::Name(creditKey), creditKey.textDefault);
        // With a stored dayCount of 3 the day column shows 5. Credits stay text throughout, since
        // a balance can outgrow 64 bits.
        listed += fmt::format("{}\t{}\t{}\t{}\n", name, engine::SaveBackups::TimeOf(name), day, credits);
    }
    const int written = WriteOut(listed);
    return code ? code : written;
}

int RestoreBackup(const std::string& dataDir, const std::string& name) {
    engine::SaveBackups backups(BackupsPath(dataDir));
    // Stops only when no name at all could be read. If some were found despite an error, the check
    // below decides whether the wanted one is among them.
    if (std::string error; backups.Names(&error).empty() && !error.empty()) {
        Tell(fmt::format("cannot read the backups: {}; the save was not changed", error));
        return 2;
    }
    // Must come before StoreFileOf, so that a name from the command line becomes a path only once
    // it is known to be a backup.
    if (!backups.IsBackup(name)) {
        Tell(fmt::format("\"{}\" is not one of the backups (see daycare --backups); the save was not changed", name));
        return 2;
    }
    // Read first: the backup of the current save below may retire the oldest, this one.
    const auto source = engine::SettingsStore::OpenReadOnly(backups.StoreFileOf(name));
    if (!source->OnFile()) {
        Tell(fmt::format("the backup {} cannot be read: {} (the save was not changed)", name, source->Problem()));
        return 2;
    }
    const std::vector<engine::SettingsEntry> entries = source->All();
    // Opened for writing only after the entries are in memory, so a wrong name or an unreadable
    // backup is refused before the save is opened.
    const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(SavePath(dataDir), &backups);
    if (!store->OnFile()) {
        Tell(fmt::format("the save {} cannot be written ({}); it was not changed", SavePath(dataDir), store->Problem()));
        return 2;
    }
    // Take returns the new backup's name, or an empty string on failure. The name is kept for the
    // final message, which tells the player how to undo the restore.
    const std::string before = backups.Take(*store, "before-restore");
    if (before.empty()) {
        Tell("the save could not be backed up before the restore, so it was not changed");
        return 2;
    }
    if (!store->ReplaceAll(entries)) {
        Tell("the backup could not be written into the save (see the log above); it was not changed");
        return 2;
    }
    Tell(fmt::format("save restored from the backup {} (the save before it is the backup {})", name, before));
    return 0;
}

int DumpSave(const std::string& dataDir) {
    const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::OpenReadOnly(SavePath(dataDir));
    if (!store->OnFile()) {
        Tell(fmt::format("cannot read the save {}: {}", SavePath(dataDir), store->Problem()));
        return 2;
    }
    return WriteOut(engine::DumpStore(*store));
}

int ImportSave(const std::string& dataDir, const std::string& file) {
    std::string why;
    const std::optional<std::string> text = ReadImportFile(file, why);
    if (!text) return Refuse(file, why);
    const engine::ParsedSave parsed = engine::ParseSaveText(*text);
    if (!parsed.error.empty()) return Refuse(file, "does not read as a save: " + parsed.error);
    // Without it the next start takes the save for one that never ran and wipes it.
    const std::string versionKey = engine::Application::Identifier() + ".appVersion";
    // Looks for the key among the parsed entries rather than in the raw text, so the same words
    // inside some value do not count.
    if (std::none_of(parsed.entries.begin(), parsed.entries.end(),
                     [&](const engine::SettingsEntry& e) { return e.key == versionKey; }))
        return Refuse(file, "has no " + versionKey + " line; a save without it would be wiped at the next start");

    engine::SaveBackups backups(BackupsPath(dataDir));
    const std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::Open(SavePath(dataDir), &backups);
    if (!store->OnFile())
        return Refuse(file, "cannot be imported: the save " + SavePath(dataDir) + " cannot be written (" + store->Problem() + ")");
    // An empty save has nothing worth keeping, so the backup is skipped and an import into a new
    // data folder works. Otherwise a failed backup stops the import before the replacement.
    if (!store->All().empty() && backups.Take(*store, "before-import").empty())
        return Refuse(file, "was not imported: the save could not be backed up first (see the log above)");
    if (!store->ReplaceAll(parsed.entries)) return Refuse(file, "could not be written into the save (see the log above)");
    Tell(fmt::format("save restored from {}", file));
    return 0;
}
