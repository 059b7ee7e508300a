// tests/support/small_disk.h — a tiny RAM disk (tmpfs) mounted over a test's folder, to run the
// store on a disk that fills up. Mounting needs root (or CAP_SYS_ADMIN): without it Mounted() is
// false and the test skips. Unmounted, with everything on it, when the object goes.
#pragma once
#include <cstddef>
#include <string>

namespace support {

class SmallDisk {
public:
    SmallDisk(std::string folder, size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Folder() const { return folder_; }
    // Writes a filler file until the disk refuses another byte; Free() removes it.
    void Fill();
    void Free();

private:
    std::string folder_;
    bool mounted_ = false;
};

} // namespace support
