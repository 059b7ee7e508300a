// app/command_line.h — the daycare command line: parsed into options, or one message naming
// the argument that is wrong.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::string dataDir;          // empty: the default folder
    std::optional<uint64_t> seed;
    double seconds = 0.0;         // 0: run until quit
    bool dumpSave = false;
    bool version = false;
    std::string importSave;       // file to restore the store from
    bool narrate = false;
    int width = 540;
    int height = 960;
    std::string screenshot;
    double screenshotAt = 3.0;
    bool help = false;
};

struct ParseResult {
    CommandLine options;
    std::string error;            // empty when the line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
