// game/core/number_thresholds.cpp — JSON reading and checking of the suffix thresholds.
#include "game/core/number_thresholds.h"

#include "engine/core/credit.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <utility>

namespace game {

namespace {

using engine::Credit;
using ListRef = std::pair<std::string_view, std::vector<std::string> ThresholdLists::*>;

// In the order of the suffixes; every list must lie above the one before it.
constexpr std::array<ListRef, 5> kSuffixLists = {{
    {"rngQuintillion", &ThresholdLists::rngQuintillion},
    {"rngSextillion", &ThresholdLists::rngSextillion},
    {"rngSeptillion", &ThresholdLists::rngSeptillion},
    {"rngOctillion", &ThresholdLists::rngOctillion},
    {"rngNonillion", &ThresholdLists::rngNonillion},
}};

constexpr size_t kEntriesRead = 3;

// Quotes an entry for a message, shortened so one bad line cannot flood the log.
std::string Quoted(std::string_view text) {
    constexpr size_t kMax = 48;
    std::string out;
    out.reserve(kMax + 5);
    out.push_back('"');
    out.append(text.substr(0, kMax));
    if (text.size() > kMax) out.append("...");
    out.push_back('"');
    return out;
}

std::string Entry(std::string_view list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Reads one array of texts; returns an error (without the file prefix) when it is not one.
std::optional<std::string> ReadList(const nlohmann::json& root, std::string_view name,
                                    std::vector<std::string>& out) {
    const auto it = root.find(name);
    if (it == root.end()) return std::string(name) + " is missing";
    if (!it->is_array()) return std::string(name) + " is not a list";
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& item = (*it)[i];
        if (!item.is_string())
            return Entry(name, i) + " " + item.dump() + " is not a text (write the number in quotes)";
        out.push_back(item.get<std::string>());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckThresholdLists(const ThresholdLists& lists, std::string_view source) {
    const std::string prefix = std::string(source) + ": ";
    const Credit minimum = Credit::Pow10(18);  // every threshold lies above 10^18, where the fixed bounds end
    Credit previousLast;  // the last entry of the list before, once there is one
    std::string_view previousName;
    for (const auto& [name, member] : kSuffixLists) {
        const std::vector<std::string>& texts = lists.*member;
        if (texts.size() < kEntriesRead)
            return prefix + std::string(name) + " has " + std::to_string(texts.size()) +
                   " entries, needs at least " + std::to_string(kEntriesRead);
        Credit last;
        for (size_t i = 0; i < texts.size(); ++i) {
            const auto value = engine::ParseCredit(texts[i]);
            const std::string here = Entry(name, i) + " " + Quoted(texts[i]);
            if (!value) return prefix + here + " is not a decimal integer";
            if (*value <= minimum) return prefix + here + " is not above 10^18";
            if (i > 0 && *value <= last)
                return prefix + here + " is not above " + Entry(name, i - 1) + " " + Quoted(texts[i - 1]);
            if (i == 0 && !previousName.empty() && *value <= previousLast)
                return prefix + here + " is not above the last entry of " + std::string(previousName);
            last = *value;
        }
        previousLast = last;
        previousName = name;
    }
    return std::nullopt;
}

std::variant<ThresholdLists, std::string> LoadNumberThresholds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot open the file";
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return path + ": not valid JSON";
    if (!root.is_object()) return path + ": the top level is not an object";

    ThresholdLists lists;
    for (const auto& [name, member] : kSuffixLists) {
        if (auto error = ReadList(root, name, lists.*member)) return path + ": " + *error;
    }
    if (root.contains("rngDecillion")) {
        if (auto error = ReadList(root, "rngDecillion", lists.rngDecillion)) return path + ": " + *error;
    }
    if (auto error = CheckThresholdLists(lists, path)) return *error;
    return lists;
}

} // namespace game
