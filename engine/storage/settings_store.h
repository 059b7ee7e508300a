// engine/storage/settings_store.h — the durable settings store: ints, floats and texts under text
// keys, kept in one SQLite database in WAL mode (or in memory). Relies on engine/core/log and clock.
// Main thread only. A key holds exactly one type; setting it with another type replaces it.
//
//   auto store = SettingsStore::Open(dataDir + "/save.db");   // never null
//   store->SetInt("org.example.daycare.dayCount", 3);           // written at once, not yet durable
//   store->Flush();                                              // now it survives a power cut
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SaveBackups;

// One stored value, for tools (dump, import, inspection). Only the field of `type` is meaningful.
struct SettingsEntry {
    std::string key;
    enum class Type { Int, Float, Text } type = Type::Int;
    long long i = 0;
    double f = 0; // holds a float's value exactly
    std::string s;
};

// "int", "float" or "text": the names used in log lines and in the save text.
const char* SettingsTypeName(SettingsEntry::Type type);

class SettingsStore {
public:
    // Opens (creating it and its parent folders) the store at `path`, or ":memory:".
    // Never returns null and never throws.
    // - A store made here is built under "<path>.new-<pid>" and linked into place whole: a kill
    //   never leaves a half-made store under `path` (leftovers of gone processes are cleared).
    // - A path that can never hold a store (StorePathProblem: a FIFO, a folder, too long a name)
    //   is not handed to SQLite: the store runs in memory, Copied() false, and never writes it.
    // - A file SQLite calls not a database or damaged (NOTADB, CORRUPT, a failed quick check, or
    //   a database without the settings table's shape) is renamed aside to
    //   "<path>.corrupt-YYYYMMDD-HHMMSS" with its -wal/-shm/-journal companions, an error naming
    //   it is logged and a fresh store takes its place; nothing unreadable is ever deleted.
    // - Any other failure (disk full, I/O error, too many open files, busy in another process,
    //   write-protected, a folder that cannot be made) leaves the file as it is: the store runs
    //   in memory on a copy of the file's values when they can be read, OnFile() is false,
    //   Problem() says why, and every Flush() tries the file again; once it opens, the memory
    //   contents replace the file's in one transaction and the store is on the file again.
    //   When the values cannot be read at all, Copied() is false and the file is never written
    //   this session (a fresh memory store must not overwrite a career it could not see); so
    //   too when it cannot be told whether a file is there (a folder that may not be entered).
    // A flush that fails on the file (disk full) moves the store to memory the same way.
    // With `backups`, a damaged file is backed up (when it can still be read) before it is moved.
    static std::unique_ptr<SettingsStore> Open(const std::string& path, SaveBackups* backups = nullptr);

    // Opens an existing store for reading only (tools: --dump-save): never creates, moves or
    // writes a file. A missing file, or a database without the settings table, gives an empty
    // store on file, as Open would read it. When the file cannot be read or reached, or is no
    // regular file, OnFile() is false and Problem() says why; writes to the result are refused.
    static std::unique_ptr<SettingsStore> OpenReadOnly(const std::string& path);

    // Commits writes not yet flushed: quitting keeps them without an explicit Flush.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // An absent key gives `def` silently; a key of another type gives `def` and a warning naming
    // the key and both types. GetInt also warns and gives `def` for a stored integer beyond 32 bits.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    // Each write reaches SQLite at once, inside the store's open transaction (begun by the first
    // write after a flush); it is durable after the next Flush() or the store's close. Texts may
    // hold any bytes. An empty key is refused with an error (the save text cannot hold one).
    // A float NaN reads back as a quiet NaN.
    // Each returns false when the write was refused or failed (logged); a write that the file
    // failed under but the memory copy took (see Open) returns true.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every write so far; once it returns true they survive a crash or power loss
    // (synchronous=FULL). False, with an error logged, when the commit failed.
    bool Flush();

    // Makes `entries` the whole contents (DeleteAll, then every entry; ints must fit 32 bits,
    // keys must be distinct and non-empty) in one transaction, committed durably. Writes pending
    // before the call are committed first. On any failure the replacement is rolled back, the
    // store keeps its last committed contents and the result is false.
    bool ReplaceAll(const std::vector<SettingsEntry>& entries);

    // Every entry, sorted by key in byte order.
    std::vector<SettingsEntry> All() const;

    // The database file in use, or ":memory:" (also after falling back to memory).
    std::string Path() const { return path_; }
    // The file named at Open (":memory:" for a store asked for in memory).
    const std::string& FilePath() const { return file_; }
    // True while the values live in the file named at Open (always true for ":memory:").
    bool OnFile() const { return problem_.empty(); }
    // Why the store is not on its file, in a few words ("the disk is full"); else why the
    // platform's copy of the file failed (SetCopyProblem); empty when neither.
    const std::string& Problem() const { return problem_.empty() ? copyProblem_ : problem_; }
    // True while every commit lasts: the store is on its file, and where the platform copies
    // the file to keep it (engine/storage/store_copy.h), the last copy succeeded.
    bool Saved() const { return problem_.empty() && copyProblem_.empty(); }
    // The platform's copy of the committed file failed, `problem` saying why in a few words, or
    // succeeded again (empty). The values stay in the file meanwhile; every later commit asks
    // for a copy again.
    void SetCopyProblem(std::string problem);
    // False when the store fell back to memory without a copy of the file's values.
    bool Copied() const { return copied_; }
    // Changes whenever OnFile(), Saved() or Problem() changes, so a notice can follow it cheaply.
    int StatusRevision() const { return statusRevision_; }

    // Copies the whole committed store to `file` with SQLite's online backup, through a
    // temporary file renamed into place once complete and synced: a crash leaves either no file
    // or a whole one. False, with an error logged, on any failure.
    bool BackupTo(const std::string& file) const;

private:
    enum Stmt { kGet, kPut, kDelete, kDeleteAll, kAll, kBegin, kCommit, kRollback, kStmtCount };
    // Unusable: damaged or not a settings store (set aside). Unavailable: anything else.
    enum class OpenResult { Ok, Unusable, Unavailable };
public:
    // Why a file could not be used: SQLite's result code, the system's errno and a log text.
    struct Failure {
        int code = 0;
        int systemErrno = 0;
        std::string reason;
    };
private:

    SettingsStore() = default;
    OpenResult TryOpen(const std::string& path, Failure& failure, bool readOnly = false);
    // TryOpen, after building a whole empty store at `path` when nothing is there.
    OpenResult CreateOrOpen(const std::string& path, Failure& failure);
    void OpenInMemory();
    // Falls back to memory over `source` (a connection to the file, or null), copying its values
    // when it can; `problem` is what the player is told, `detail` goes to the log.
    void FallBack(const std::string& problem, const std::string& detail, sqlite3* source);
    // Tries the file again and, when it opens, writes the memory contents into it.
    bool Reattach();
    void SetProblem(std::string problem);
    void Close();
    struct PendingOp {
        enum Kind { Put, Delete, DeleteAll } kind = Put;
        SettingsEntry entry;
    };
    bool Write(const SettingsEntry& entry, PendingOp::Kind kind = PendingOp::Put);
    // A write or commit on the file failed: anything but a lock moves the store to memory.
    void FailedOnFile();
    bool BeginWrite();
    bool Put(std::string_view key, SettingsEntry::Type type, long long i, double f, std::string_view s);
    // Steps `which` once (or checks the result `rc` of a step already taken), logs a failure
    // naming the action and `key`, and resets the statement. True for a row or completion.
    bool Step(Stmt which, std::string_view key) const;
    bool Done(Stmt which, int rc, std::string_view key) const;
    // True when `key` exists (with a known kind); fills the type and value of `entry`.
    bool Lookup(std::string_view key, SettingsEntry& entry) const;
    // Lookup that also wants `wanted`: another type warns and gives false.
    bool Typed(std::string_view key, SettingsEntry::Type wanted, SettingsEntry& entry) const;

    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, kStmtCount> stmts_{};
    std::string path_;
    std::string file_;
    std::string problem_;
    std::string copyProblem_;
    std::string lastRetryFailure_;
    bool copied_ = true;
    bool readOnly_ = false;
    int statusRevision_ = 0;
    mutable int lastCode_ = 0;  // SQLite's code of the last failed step
    std::vector<PendingOp> pending_;  // writes on the file since its last commit
};

} // namespace engine
