/*
 * Converts flag arrays, integer arrays and the decor levels to text and back. Both array parsers
 * split at the bars, trim each piece and give up at the first bad one, so a caller gets a complete
 * value or nullopt, not a partial one. The decor parser is as strict about wrong types and ranges
 * but lets members be absent.
 */
#include "game/persistence/save_format.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>
#include <climits>

namespace game {
namespace {
// Yields at least one piece: an empty text gives one empty piece, and "1|" gives "1" and an empty
// one. The parsers reject empty pieces, so a trailing bar spoils the whole text.
std::vector<std::string_view> SplitBars(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        pieces.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return pieces;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only a is lowered, so b must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}
} // namespace

std::string FlagArrayText(const std::vector<bool>& flags) {
    std::string out;
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i) out += '|';
        out += flags[i] ? "True" : "False";
    }
    return out;
}

std::optional<std::vector<bool>> ParseFlagArray(std::string_view text) {
    std::vector<bool> flags;
    for (std::string_view piece : SplitBars(text)) {
        piece = Trim(piece);
        if (EqualsNoCase(piece, "true")) flags.push_back(true);
        else if (EqualsNoCase(piece, "false")) flags.push_back(false);
        else return std::nullopt;
    }
    return flags;
}

std::string IntArrayText(const std::vector<int>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

std::optional<std::vector<int>> ParseIntArray(std::string_view text) {
    std::vector<int> values;
    for (std::string_view piece : SplitBars(text)) {
        piece = Trim(piece);
        int v = 0;
        const char* first = piece.data();
        // std::from_chars does not accept a leading plus, so it is skipped here: "+5" reads as 5.
        if (!piece.empty() && piece.front() == '+') ++first;
        const auto r = std::from_chars(first, piece.data() + piece.size(), v);
        // The end pointer check rejects trailing characters, as in "12a"; the error code covers
        // numbers beyond int, such as 3000000000.
        if (piece.empty() || r.ec != std::errc() || r.ptr != piece.data() + piece.size()) return std::nullopt;
        values.push_back(v);
    }
    return values;
}

std::string DecorJson(const DecorSaveData& d) {
    // Written by hand to keep the member order fixed: level 1, 2, 3.
    return "{\"decorUpgradeLevel1\":" + std::to_string(d.decorUpgradeLevel1) + ",\"decorUpgradeLevel2\":" +
           std::to_string(d.decorUpgradeLevel2) + ",\"decorUpgradeLevel3\":" + std::to_string(d.decorUpgradeLevel3) + "}";
}

std::optional<DecorSaveData> ParseDecorJson(std::string_view text) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    DecorSaveData d;
    auto read = [&](const char* name, int& out) {
        auto it = j.find(name);
        // An absent member counts as success and keeps its 0.
        if (it == j.end()) return true;
        // Refuses 2.0 and "2" as well, since neither is stored as an integer.
        if (!it->is_number_integer()) return false;
        // Read as unsigned first: 2^64 - 1 read as signed would wrap to -1 and pass.
        if (it->is_number_unsigned()) {
            const auto u = it->get<unsigned long long>();
            if (u > static_cast<unsigned long long>(INT_MAX)) return false;
            out = int(u);
            return true;
        }
        const auto v = it->get<long long>();
        if (v < INT_MIN || v > INT_MAX) return false;
        out = int(v);
        return true;
    };
    // One bad member rejects the whole record, even when the others were read.
    if (!read("decorUpgradeLevel1", d.decorUpgradeLevel1) || !read("decorUpgradeLevel2", d.decorUpgradeLevel2) ||
        !read("decorUpgradeLevel3", d.decorUpgradeLevel3))
        return std::nullopt;
    return d;
}

} // namespace game
