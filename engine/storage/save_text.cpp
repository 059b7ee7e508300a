/*
 * Converts a settings store to tab-separated text and back. Dumping walks the store's entries and
 * escapes keys and text values. Reading cuts the text into lines, turns each into an entry and
 * stops at the first bad one. An import hands the entries to the store only after the whole text
 * has parsed. Errors travel as strings, where empty means success, and the two escape helpers must
 * stay exact inverses.
 */
#include "engine/storage/save_text.h"

#include "engine/storage/settings_store.h"
#include "engine/core/compat.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Tabs and newlines separate fields and lines, so none may appear raw inside a field. A key of a,
// tab, b comes out as the four characters a\tb.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
}

// The inverse of AppendEscaped; nullopt on a backslash that starts no known escape.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash. A backslash that ends the text has none,
        // so it is refused here before text[i] could read past the end.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case '0': out += '\0'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Parses one non-empty line into `entry`; returns what is wrong, or an empty text.
std::string ParseLine(std::string_view line, SettingsEntry& entry) {
    const size_t tab1 = line.find('\t');
    // Without a first tab, tab2 takes npos too; npos + 1 would wrap to 0 and search from the start
    // again.
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) {
        // Counting starts at one because n tabs separate n + 1 fields: "volume<TAB>int" is
        // reported as 2 fields.
        size_t fields = 1;
        for (const char c : line) fields += c == '\t';
        return fmt::format("expected key<TAB>type<TAB>value, found {} field{}", fields, fields == 1 ? "" : "s");
    }
    const std::string_view key = line.substr(0, tab1);
    const std::string_view type = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view value = line.substr(tab2 + 1);

    // Unescaping comes after the split, so an escaped tab inside a key is never taken for a
    // separator.
    std::optional<std::string> unescaped = Unescape(key);
    if (!unescaped) return "bad escape in the key (use \\\\ \\t \\n \\r \\0)";
    if (unescaped->empty()) return "empty key";
    entry.key = std::move(*unescaped);

    const char* const end = value.data() + value.size();
    if (type == "int") {
        entry.type = SettingsEntry::Type::Int;
        const auto [ptr, ec] = std::from_chars(value.data(), end, entry.i);
        // The whole value must be consumed, so "12x" and an empty value fail here. A number too
        // large still has all its digits consumed, which lets "3000000000" reach the range check
        // below and get the more exact message.
        if (ec == std::errc::invalid_argument || ptr != end)
            return fmt::format("int value \"{}\" is not an integer", value);
        if (ec == std::errc::result_out_of_range || entry.i < INT_MIN || entry.i > INT_MAX)
            return fmt::format("int value \"{}\" is out of range", value);
    } else if (type == "float") {
        entry.type = SettingsEntry::Type::Float;
        float f = 0;
        const auto [ptr, ec] = stdx::FromChars(value.data(), end, f);
        if (ec == std::errc::invalid_argument || ptr != end)
            return fmt::format("float value \"{}\" is not a number", value);
        if (ec == std::errc::result_out_of_range) return fmt::format("float value \"{}\" is out of range", value);
        // Going through a float gives entry.f the same precision DumpStore narrows to when it
        // prints.
        entry.f = f;
    } else if (type == "text") {
        entry.type = SettingsEntry::Type::Text;
        unescaped = Unescape(value);
        if (!unescaped) return "bad escape in the value (use \\\\ \\t \\n \\r \\0)";
        entry.s = std::move(*unescaped);
    } else {
        return fmt::format("unknown type \"{}\" (use int, float or text)", type);
    }
    return {};
}

} // namespace

std::string DumpStore(const SettingsStore& store) {
    std::string out;
    for (const SettingsEntry& entry : store.All()) {
        AppendEscaped(out, entry.key);
        out += '\t';
        out += SettingsTypeName(entry.type);
        out += '\t';
        switch (entry.type) {
        case SettingsEntry::Type::Int: out += fmt::format("{}", entry.i); break;
        case SettingsEntry::Type::Float: {
            char text[32];
            // Nine significant digits are enough to tell any two 32-bit floats apart. The longest
            // results, such as "-1.23456789e-38", fit the buffer easily.
            std::snprintf(text, sizeof text, "%.9g", double(float(entry.f)));
            out += text;
            break;
        }
        case SettingsEntry::Type::Text: AppendEscaped(out, entry.s); break;
        }
        out += '\n';
    }
    return out;
}

ParsedSave ParseSaveText(std::string_view fileText) {
    ParsedSave parsed;
    std::vector<SettingsEntry>& entries = parsed.entries;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // substr clamps to the text's length, so a text shorter than the mark needs no check of its
    // own.
    if (fileText.substr(0, kByteOrderMark.size()) == kByteOrderMark) fileText.remove_prefix(kByteOrderMark.size());
    std::unordered_map<std::string, int> lineOfKey;
    int lineNo = 0;
    for (size_t start = 0; start < fileText.size();) {
        size_t stop = fileText.find('\n', start);
        if (stop == std::string_view::npos) stop = fileText.size();
        std::string_view line = fileText.substr(start, stop - start);
        // For a last line without a newline this lands one past the end, which also ends the loop.
        start = stop + 1;
        // Counted before empty lines are skipped, so the numbers in messages match what an editor
        // shows.
        ++lineNo;
        // Only the line end's own carriage return goes; one that belongs to a value was written as
        // \r by DumpStore.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        SettingsEntry entry;
        if (std::string what = ParseLine(line, entry); !what.empty()) {
            parsed.error = fmt::format("line {}: {}", lineNo, what);
            return parsed;
        }
        // Keys are compared unescaped. emplace changes nothing when the key is present, so
        // it->second still names the first line. It copies the key, and must do so before the
        // entry is moved away below.
        const auto [it, fresh] = lineOfKey.emplace(entry.key, lineNo);
        if (!fresh) {
            parsed.error = fmt::format("line {}: duplicate key \"{}\" (first on line {})", lineNo,
                                       line.substr(0, line.find('\t')), it->second);
            return parsed;
        }
        entries.push_back(std::move(entry));
    }
    return parsed;
}

ImportResult ImportStore(SettingsStore& store, std::string_view fileText) {
    ParsedSave parsed = ParseSaveText(fileText);
    // On an error, entries still holds the lines read before it, so it must not be used. An empty
    // text is no error: it imports as zero entries and asks the store to hold nothing.
    if (!parsed.error.empty()) return {false, parsed.error};
    if (!store.ReplaceAll(parsed.entries)) return {false, "the store could not take the import (see the log)"};
    return {true, {}};
}

} // namespace engine
