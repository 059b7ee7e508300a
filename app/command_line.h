// app/command_line.h — the daycare command line: parsed into options, or one message naming
// the argument that is wrong. Every option is one row of the table in command_line.cpp (its
// name, value, group, help line and how its value is read); the usage text is made from it.
//
// Adding an option: add its field here and one row to kOptions. Numbers go through WholeNumber
// or DecimalNumber with a stated range; a value outside it is refused, never clamped. An option
// that makes no sense beside another gets a line in kConflicts.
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
    bool backups = false;         // list the rolling backups
    std::string restoreBackup;    // name of a backup to restore
    bool narrate = false;
    int width = 540;
    int height = 960;
    std::string screenshot;
    double screenshotAt = 3.0;
    bool firstFrame = false;      // present the first real frame and exit
    bool help = false;
    std::string deployment;       // JSON file laid over assets/deployment.json
    bool autoplay = false;        // the built-in player plays
    int days = 1;                 // days the built-in player completes before quitting
    std::string skill = "perfect";  // perfect | average | poor | random
    std::string take = "1x";        // 1x | 3x | random
    bool buy = false;             // the built-in player buys the upgrades it can afford
    long long monkey = 0;         // random gestures the monkey throws at the game; 0: none

    // The option names given on the line, in order (each at most once).
    std::vector<std::string> given;
    bool Given(const std::string& name) const;
};

struct ParseResult {
    CommandLine options;
    std::string error;            // empty when the line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
