// engine/core/log.h — the game's log: three levels, stderr by default, and sinks tests can read.
// Relies on nothing but the standard library. Lines go to stderr as "[info] ...".
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // When false, lines still reach the sinks but not stderr (tests keep their output clean).
    static void SetEchoToStderr(bool echo);
    static const char* LevelName(LogLevel level);
    // Outside text (a saved value, a file's line) made safe for one log line: quotes, backslashes
    // and control bytes escaped ("\n", "\x1b"), cut after `limit` bytes of the text with the
    // number left out ("...(+12345 bytes)"). Returned without surrounding quotes.
    static std::string Quote(std::string_view text, size_t limit = 200);
    // `text` kept on one line: its control bytes but the tab escaped as Quote escapes them, the
    // rest as it is. Every echoed log line goes through it.
    static std::string OneLine(std::string_view text);
};

// Collects every line written while it lives. Tests use it to read what the game logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;                    // exact line text
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    bool AnyContaining(std::string_view fragment) const;            // substring of any line
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace engine
