// engine/storage/save_text.h — the text form of a settings store, for `daycare --dump-save` and
// `--import-save FILE`. Relies on SettingsStore only.
//
// One entry per line, sorted by key in byte order:   key<TAB>int|float|text<TAB>value
//   - int: signed decimal that fits 32 bits ("-12"); float: shortest "%.9g" form, which reads
//     back to the same float ("0.150000006", "inf", "-inf", "nan").
//   - Keys and text values are escaped so each entry stays on one line and reads back exactly:
//     backslash -> "\\", tab -> "\t", newline -> "\n", carriage return -> "\r", NUL -> "\0".
//     Every other byte is written as it is. A backslash followed by anything else is an error.
// Reading accepts empty lines, a trailing newline and CRLF line ends.
#pragma once
#include "engine/storage/settings_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string DumpStore(const SettingsStore& store);

struct ImportResult {
    bool ok = false;
    std::string error; // "line N: what is wrong" when !ok; lines count from 1
};

struct ParsedSave {
    std::vector<SettingsEntry> entries;
    std::string error;  // "line N: what is wrong"; empty when every line is good
};

// Reads the whole text without touching any store. A UTF-8 byte-order mark at the very start
// (an editor's addition) is skipped.
ParsedSave ParseSaveText(std::string_view fileText);

// Checks every line first; any malformed line (wrong number of fields, unknown type, an int that
// is not a 32-bit integer, a float that is not a number or beyond float range, a bad escape, an
// empty or repeated key) fails the import and leaves the store untouched. Otherwise the store's
// contents become exactly the text's entries, committed durably in one transaction.
ImportResult ImportStore(SettingsStore& store, std::string_view fileText);

} // namespace engine
