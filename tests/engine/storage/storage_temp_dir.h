// tests/engine/storage/storage_temp_dir.h — a fresh folder under the system's temp folder for one test,
// removed with everything in it when the test ends.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

class StorageTempDir {
public:
    StorageTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "daycare-storage-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~StorageTempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    StorageTempDir(const StorageTempDir&) = delete;
    StorageTempDir& operator=(const StorageTempDir&) = delete;

    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};
