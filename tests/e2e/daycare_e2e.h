// tests/e2e/daycare_e2e.h — the fixture of the tests that run the daycare binary: a fresh home
// folder, a data folder inside it, and helpers to play, dump and read the save.
#pragma once
#include "support/daycare_process.h"
#include "harness/nursery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class Daycare : public testing::Test {
protected:
    using ProcessResult = support::ProcessResult;
    virtual std::string Data() const { return dir.File("data"); }
    ProcessResult Play(double seconds, std::vector<std::string> extra = {}, const support::RunLimits& limits = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", Data(), "--seconds", std::to_string(seconds)};
        args.insert(args.end(), extra.begin(), extra.end());
        return support::RunDaycare(args, dir, {}, limits);
    }
    std::string DumpSave() {
        const ProcessResult r = support::RunDaycare({"--dump-save", "--data-dir", Data()}, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
    // The dump without its pause-time line (which holds the wall clock of the last quit).
    static std::string WithoutPauseTime(const std::string& dump, std::string* pauseLine = nullptr) {
        std::string kept;
        for (const std::string& line : Lines(dump)) {
            if (line.find(".PauseTime\t") != std::string::npos) {
                if (pauseLine) *pauseLine = line;
                continue;
            }
            kept += line + "\n";
        }
        return kept;
    }
    support::TempDir dir;
};

} // namespace e2e
