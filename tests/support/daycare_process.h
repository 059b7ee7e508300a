// tests/support/daycare_process.h — runs the daycare binary (its path is the build's
// DAYCARE_BINARY) in a child process and collects its exit code and both output streams; a
// fresh folder per test for its save and any copied assets, removed afterwards.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace support {

struct ProcessResult {
    int exitCode = -1;  // -1 when the process did not exit normally
    int signal = 0;     // the signal that ended it, or 0
    std::string out;
    std::string err;
    std::vector<std::string> ErrLines() const;
};

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// How the child runs, beyond its arguments and environment.
struct RunLimits {
    int openFiles = 0;  // when > 0, the child's descriptor limit (setrlimit), stdio included
    // The child obeys file permissions even when the tests run as root (it loses the capabilities
    // that override them), so a folder of mode 000 is closed to it as to any user.
    bool obeyPermissions = false;
    std::string stdoutTo;  // when set, the child's stdout goes to this file (e.g. /dev/full), not collected
    // Called with the child's process id once it runs, before waiting for it (to signal it).
    std::function<void(int pid)> whileRunning;
};

// Runs the binary with `args`. HOME and XDG_DATA_HOME point into `home` so that a run never
// touches the real save, and the locale is "C"; `env` adds or replaces variables.
ProcessResult RunDaycare(const std::vector<std::string>& args, const TempDir& home,
                         const std::map<std::string, std::string>& env = {}, const RunLimits& limits = {});

// The binary started and left running, for tests that signal it; Finish() waits for its exit.
class RunningDaycare {
public:
    RunningDaycare(const std::vector<std::string>& args, const TempDir& home);
    ~RunningDaycare();
    RunningDaycare(const RunningDaycare&) = delete;
    RunningDaycare& operator=(const RunningDaycare&) = delete;
    void Signal(int sig);
    // Waits for the exit (SIGKILL after `limitSeconds`, then exitCode -1) and collects the output.
    ProcessResult Finish(double limitSeconds = 30);
    // What it has printed on stdout so far.
    std::string OutSoFar() const;

private:
    int pid_ = -1;
    std::string outPath_, errPath_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

} // namespace support
