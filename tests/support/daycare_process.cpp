/*
 * Starts the daycare binary with its own environment and standard streams, sends its output to
 * files in the test's folder and turns the wait status into a ProcessResult. RunDaycare blocks
 * until the exit, while RunningDaycare keeps the process id so a test can signal the child, read
 * its output midway and then call Finish. Output goes through files, not pipes, so a child that
 * prints a lot never blocks on a reader. The two ways of running use different file names, so they
 * can share one folder.
 */
#include "support/daycare_process.h"

#include <algorithm>

#include <fcntl.h>
#include <linux/capability.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace support {

std::vector<std::string> ProcessResult::ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    // The final newline adds no empty entry, but blank lines inside the text are kept: "a\n\nb\n"
    // gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "daycare-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer, and pattern
    // holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form does not throw on a file system error, which would end the process from
    // inside a destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so callers cannot tell a missing file
    // from an empty one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

ProcessResult RunDaycare(const std::vector<std::string>& args, const TempDir& home,
                         const std::map<std::string, std::string>& env, const RunLimits& limits) {
    // A map keeps one value per name. The order of the steps decides who wins: inherited variables
    // first, then the fixed ones, then the caller's env, which can even bring back an erased name.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        // Only the first '=' splits, so "A=b=c" becomes the name A with the value "b=c".
        const size_t eq = kv.find('=');
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    vars["HOME"] = home.Path();
    vars["XDG_DATA_HOME"] = home.Path() + "/xdg";
    vars.erase("DAYCARE_ASSETS");
    // Short credit texts follow the locale's decimal mark; the expected texts use a point.
    vars["LC_ALL"] = "C";
    vars.erase("LANG");
    vars.erase("LC_NUMERIC");
    for (const auto& [k, v] : env) vars[k] = v;
    // The leak suppressions name the GL driver, which is unloaded before the leak check: only a
    // full unwind at each allocation reaches its frames. Runs without --headless (a window's, or
    // a short one of the save tools) pay for one; a headless game has no driver to leave out. A
    // test that gives its own leak options keeps them as they are.
    const bool windowed = std::find(args.begin(), args.end(), "--headless") == args.end();
    if (windowed && vars.count("LSAN_OPTIONS") && !env.count("LSAN_OPTIONS")) vars["LSAN_OPTIONS"] += ":fast_unwind_on_malloc=0";
    std::vector<std::string> envText;
    envText.reserve(vars.size());
    for (const auto& [k, v] : vars) envText.push_back(k + "=" + v);
    // The pointers are taken only once envText is complete, because adding a string later could
    // move the others and leave these dangling. The list must end in a null pointer, as must argv
    // below.
    std::vector<char*> envp;
    envp.reserve(envText.size() + 1);
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argText{DAYCARE_BINARY};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argText.size() + 1);
    for (auto& s : argText) argv.push_back(s.data());
    argv.push_back(nullptr);

    const std::string outPath = limits.stdoutTo.empty() ? home.File(".stdout") : limits.stdoutTo;
    const std::string errPath = home.File(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_TRUNC clears what an earlier run in the same folder left, so the result holds this run's
    // output alone.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    if (limits.openFiles > 0 || limits.obeyPermissions) {
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn cannot set a limit or drop a capability: fork, set up the streams, exec.
        pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            // After the fork the child leaves only by exec or _exit, which skips the exit handlers
            // and stream buffers copied from the test process. Exit code 126 means the setup
            // failed and 127 that the exec did.
            const int in = open("/dev/null", O_RDONLY), out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                      err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || out < 0 || err < 0) _exit(126);
            dup2(in, 0), dup2(out, 1), dup2(err, 2);
            // Descriptors inherited from the test process would use up the child's limit. With
            // openFiles at 8 and these closed, the three streams leave room for five more.
            for (int fd = 3; fd < 1024; ++fd) close(fd);
            const rlimit limit{rlim_t(limits.openFiles), rlim_t(limits.openFiles)};
            if (limits.openFiles > 0 && setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
            // Out of the bounding set, the exec'd binary never regains them, even as root.
            if (limits.obeyPermissions && geteuid() == 0 &&
                (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                 prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
                _exit(126);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    } else {
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself, so the message is made from rc and not from
        // errno.
        if (rc != 0) throw std::runtime_error(std::string("cannot start the binary: ") + std::strerror(rc));
    }

    // The child has not been waited for yet, so its id cannot pass to another process during the
    // callback, even if it has already exited.
    if (limits.whileRunning) limits.whileRunning(int(pid));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal handled by the test process can interrupt the wait; that is no failure, and the
        // wait starts again.
        if (errno != EINTR) throw std::runtime_error("waitpid failed");
    }
    ProcessResult r;
    // An exit with code 3 gives exitCode 3 and signal 0; a death by SIGKILL gives exitCode -1 and
    // signal 9.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (limits.stdoutTo.empty()) r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

RunningDaycare::RunningDaycare(const std::vector<std::string>& args, const TempDir& home)
    : outPath_(home.File(".running-stdout")), errPath_(home.File(".running-stderr")) {
    std::vector<std::string> argText{DAYCARE_BINARY};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(argText.size() + 1);
    for (auto& s : argText) argv.push_back(s.data());
    argv.push_back(nullptr);
    // This environment is built from nothing, unlike RunDaycare's: apart from PATH, no variable of
    // the test process reaches the child. The offscreen and dummy drivers let it run without a
    // display or sound device.
    std::vector<std::string> envText{"HOME=" + home.Path(), "XDG_DATA_HOME=" + home.Path() + "/xdg", "LC_ALL=C",
                                     "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    if (const char* path = std::getenv("PATH")) envText.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    envp.reserve(envText.size() + 1);
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error(std::string("cannot start the binary: ") + std::strerror(rc));
    pid_ = pid;
}

RunningDaycare::~RunningDaycare() {
    if (pid_ > 0) {
        // The kill comes first so that the wait cannot block on a child that would run on; the
        // wait then removes the zombie.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void RunningDaycare::Signal(int sig) {
    // Once Finish has reaped the child pid_ is -1, and kill with -1 would signal every process the
    // user may reach.
    if (pid_ > 0) kill(pid_, sig);
}

std::string RunningDaycare::OutSoFar() const { return ReadFile(outPath_); }

ProcessResult RunningDaycare::Finish(double limitSeconds) {
    ProcessResult r;
    int status = 0;
    // The limit counts sleeps of 10 ms, so 30 seconds means about 3000 polls and slightly more
    // real time. A later call skips the loop and returns the output again with exitCode -1.
    for (double waited = 0; pid_ > 0; waited += 0.01) {
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got == pid_) {
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            pid_ = -1;
            break;
        }
        if (waited >= limitSeconds) {
            kill(pid_, SIGKILL);
            // The status is dropped here, so a timeout shows as exitCode -1 with signal 0, unlike
            // a child ended by a signal before the limit.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            break;
        }
        usleep(10000);
    }
    r.out = ReadFile(outPath_);
    r.err = ReadFile(errPath_);
    return r;
}

} // namespace support
