// game/core/number_thresholds.h — reads and checks the threshold lists of the big-number
// suffixes (assets/number_thresholds.json) that become NumberHandler's scene data.
// Relies on engine/core/credit.h; the JSON reader stays inside the source file.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// Decimal texts, exactly as stored. Each of the first five lists closes the three decades
// of its suffix ("Qi", "Sx", "Sp", "Oc", "No"); rngDecillion is carried but read by nothing.
struct ThresholdLists {
    std::vector<std::string> rngQuintillion;
    std::vector<std::string> rngSextillion;
    std::vector<std::string> rngSeptillion;
    std::vector<std::string> rngOctillion;
    std::vector<std::string> rngNonillion;
    std::vector<std::string> rngDecillion;
};

// The lists of a JSON object file with one array of texts per field above (rngDecillion may
// be left out), or a one-line error "<path>: <what is wrong>" naming the offending entry.
// Never throws.
std::variant<ThresholdLists, std::string> LoadNumberThresholds(const std::string& path);

// nullopt when the five suffix lists each hold at least three entries, every entry a plain
// decimal integer above 10^18, strictly ascending within a list, and each list's first entry
// above the previous list's last; else the error, prefixed with "<source>: ".
std::optional<std::string> CheckThresholdLists(const ThresholdLists& lists, std::string_view source);

} // namespace game
