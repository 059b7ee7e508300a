#include "engine/storage/settings_aside.h"

#include "engine/core/clock.h"
#include "engine/storage/settings_sql.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine::settings_sql {
namespace fs = std::filesystem;

namespace {

// SQLite's companions of a database file; they move with it so the copy aside stays openable
// and a fresh store never picks up the old write-ahead log.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

} // namespace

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

} // namespace engine::settings_sql
