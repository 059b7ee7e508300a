#include "engine/storage/store_path.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// What is at a name instead of a regular file, as the end of a sentence about it.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO (named pipe), not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISCHR(mode)) return "is a character device, not a file";
    if (S_ISBLK(mode)) return "is a block device, not a file";
    return "is not a regular file";
}

// Why what is at `path` is not a regular file (symbolic links followed, as SQLite follows
// them); empty for a regular file, and when nothing can be seen there.
std::string NotAFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return KindOf(st.st_mode);
}

sqlite3_vfs* FileLayer() { return sqlite3_vfs_find(nullptr); }

} // namespace

std::optional<bool> PathExists(const std::string& path, std::string* why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    if (why) *why = std::strerror(errno);
    return std::nullopt;
}

size_t LongestStorePath() {
    const sqlite3_vfs* vfs = FileLayer();
    return vfs && vfs->mxPathname > 8 ? size_t(vfs->mxPathname - 8) : 0;
}

std::string StorePathTooLong(const std::string& path) {
    sqlite3_vfs* vfs = FileLayer();
    if (!vfs) return {};
    // SQLite's own step from a name to the full path it opens (the working folder prepended,
    // symbolic links resolved), so the rule is exactly the one it applies.
    std::string full(size_t(vfs->mxPathname) + 1, '\0');
    size_t length = 0;
    if (vfs->xFullPathname(vfs, path.c_str(), vfs->mxPathname + 1, full.data()) == SQLITE_OK) {
        length = std::strlen(full.c_str());
    } else {
        // It also fails on a name it cannot resolve (a file where a folder should be): that is
        // for the open to report. Judge the plain absolute name.
        std::error_code ec;
        length = std::filesystem::absolute(path, ec).string().size();
    }
    if (length <= LongestStorePath()) return {};
    return fmt::format("has a full path of {} bytes, beyond the {} that SQLite can open", length, LongestStorePath());
}

std::string StorePathProblem(const std::string& path) {
    if (std::string why = NotAFile(path); !why.empty()) return why;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (std::string why = NotAFile(path + suffix); !why.empty())
            return fmt::format("cannot be opened: its companion {}{} {}", path, suffix, why);
    return StorePathTooLong(path);
}

} // namespace engine
