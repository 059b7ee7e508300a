/*
 * Sends each log entry to stderr and to every registered LogCapture. Info, Warning and Error all
 * go through Write, which serializes callers with a mutex. A capture registers itself on
 * construction and unregisters on destruction, and its queries search the lines Write stored in
 * it.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
bool g_echo = true;
// A function-local static is built on first use, so a LogCapture constructed during static
// initialization still finds the list ready.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the three enumerators.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    // The scene may be built on a second thread while the window opens.
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    // One line per entry whatever the text holds (a folder name with a newline in it).
    if (g_echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), OneLine(text).c_str());
    // Captures store the text unescaped, and do so even when echo is off.
    for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(text)});
}

// The limit counts input bytes, not the longer escaped output: with limit 3, the five bytes a, b,
// newline, c, d become ab\n...(+2 bytes).
std::string Log::Quote(std::string_view text, size_t limit) {
    std::string out;
    const std::string_view shown = text.substr(0, std::min(text.size(), limit));
    out.reserve(shown.size() + 16);
    for (const char c : shown) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the control test
        // below; unsigned, they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20 || u == 0x7f) {
                static const char hex[] = "0123456789abcdef";
                out += "\\x";
                // High four bits first, then the low four: 0x1b gives 1, then b.
                out += hex[u >> 4];
                out += hex[u & 15];
            } else {
                out += c;
            }
        }
    }
    if (text.size() > shown.size()) out += "...(+" + std::to_string(text.size() - shown.size()) + " bytes)";
    return out;
}

std::string Log::OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Quote sees one byte at a time, so its length limit never applies here.
        if ((u < 0x20 && c != '\t') || u == 0x7f) line += Quote(std::string_view(&c, 1));
        else line += c;
    }
    return line;
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetEchoToStderr(bool echo) { g_echo = echo; }

LogCapture::LogCapture() { Captures().push_back(this); }
// Removes the pointer so later writes don't reach a destroyed capture.
LogCapture::~LogCapture() { std::erase(Captures(), this); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

// Compares whole lines as they were passed to Write, without the level prefix or escapes seen on
// stderr.
int LogCapture::Count(std::string_view text) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

// An empty fragment matches any stored line, but the result is still false when nothing was
// captured.
bool LogCapture::AnyContaining(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

} // namespace engine
