/*
 * Mounts a size-limited tmpfs over a folder, fills it on request and detaches it at the end.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace support {

SmallDisk::SmallDisk(std::string folder, size_t bytes) : folder_(std::move(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // The mount is tried only when the folder could be made, and mounted_ records whether there is
    // anything to undo.
    mounted_ = !ec && ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH succeeds even while a file on the disk is still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
    const int fd = ::open((folder_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const std::vector<char> block(4096, 'f');
    // A short write still counts as progress; only a refused block ends this loop.
    while (::write(fd, block.data(), block.size()) > 0) {}
    // The last blocks may be partial: take every byte that is left.
    while (::write(fd, block.data(), 1) > 0) {}
    ::close(fd);
}

void SmallDisk::Free() {
    std::error_code ec;
    std::filesystem::remove(folder_ + "/filler", ec);
}

} // namespace support
