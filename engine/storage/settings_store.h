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
    // Never returns null and never throws. A file that is not a usable store (not SQLite, corrupt,
    // wrong schema, cannot be opened) is renamed aside to "<path>.corrupt-YYYYMMDD-HHMMSS" with its
    // -wal/-shm/-journal companions, an error naming it is logged and a fresh store takes its place;
    // nothing unreadable is ever deleted. A store busy in another process or write-protected is left
    // as it is. When no file can be used, the store lives in memory for this session (logged).
    static std::unique_ptr<SettingsStore> Open(const std::string& path);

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
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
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

private:
    enum Stmt { kGet, kPut, kDelete, kDeleteAll, kAll, kBegin, kCommit, kRollback, kStmtCount };
    enum class OpenResult { Ok, Unusable, Unavailable };

    SettingsStore() = default;
    OpenResult TryOpen(const std::string& path, std::string& reason);
    void OpenInMemory();
    void Close();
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
};

} // namespace engine
