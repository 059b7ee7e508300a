// bench/save_flush.cpp — one save flush (a text key set and flushed, as after every credit
// change) against its floor, a raw 4 KB pwrite + fsync of a file in the same folder, taken in
// turns in one process so both see the same disk at the same moments. For scripts/bench:
//   bench_save_flush DIR N      prints "<flush median µs>\t<floor median µs>"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int n = std::max(1, std::atoi(argv[2]));
    std::string dir = std::string(argv[1]) + "/daycare-flush-XXXXXX";
    if (!mkdtemp(dir.data())) return 2;
    engine::Log::SetEchoToStderr(false);
    std::vector<double> flush, floor;
    {
        auto store = engine::SettingsStore::Open(dir + "/save.db");
        if (store->Path() == ":memory:") return 2;
        const int fd = open((dir + "/floor.bin").c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0) return 2;
        std::vector<char> block(4096, 'x');
        using Clock = std::chrono::steady_clock;
        long long credit = 5000;
        for (int i = 0; i < n + 100; ++i) {
            block[size_t(i) % 64] = char(i);
            const auto a = Clock::now();
            if (pwrite(fd, block.data(), block.size(), 0) != ssize_t(block.size()) || fsync(fd) != 0) return 2;
            const auto b = Clock::now();
            store->SetString("org.example.daycare.PlayerCredit", std::to_string(credit++));
            if (!store->Flush()) return 2;
            const auto c = Clock::now();
            if (i < 100) continue;  // warm up: the files reach their working size
            floor.push_back(std::chrono::duration<double, std::micro>(b - a).count());
            flush.push_back(std::chrono::duration<double, std::micro>(c - b).count());
        }
        close(fd);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf("%.1f\t%.1f\n", Median(flush), Median(floor));
    return 0;
}
