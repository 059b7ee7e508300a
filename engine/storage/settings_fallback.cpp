/*
 * Moves a running store from its file to memory when the file fails, and back when it works again.
 * A lasting write error leads to FallBack, which rebuilds the file's values and the uncommitted
 * writes in memory; Reattach later writes them all to the file and takes over that connection. The
 * flag copied_ joins the two: without a complete copy in memory, nothing is written back.
 */
#include "engine/storage/settings_store.h"

#include "engine/core/log.h"
#include "engine/storage/settings_sql.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
using namespace settings_sql;

// An unchanged text leaves statusRevision_ alone, so repeated failures with one cause do not look
// like news.
void SettingsStore::SetProblem(std::string problem) {
    if (problem == problem_) return;
    problem_ = std::move(problem);
    ++statusRevision_;
}

void SettingsStore::SetCopyProblem(std::string problem) {
    if (problem == copyProblem_) return;
    if (problem.empty())
        Log::Info(fmt::format("settings: {} is kept again", file_));
    else
        Log::Warning(fmt::format("settings: {} is not kept ({}); the values stay in it and are kept once they can be",
                                 file_, problem));
    copyProblem_ = std::move(problem);
    ++statusRevision_;
}

void SettingsStore::FallBack(const std::string& problem, const std::string& detail, sqlite3* source) {
    // Must come before Close, since FailedOnFile passes db_ itself as the source.
    std::optional<std::vector<SettingsEntry>> entries = ReadAll(source);
    // SQLite may have rolled back the open transaction with the failure: the writes since the
    // last commit are played again over what the file holds.
    const std::vector<PendingOp> pending = std::exchange(pending_, {});
    Close();
    OpenInMemory();
    copied_ = entries.has_value();
    if (entries) {
        bool ok = BeginWrite();
        for (const SettingsEntry& e : *entries) ok = ok && Put(e.key, e.type, e.i, e.f, e.s);
        // Order matters: a put followed by a delete of the same key must end with the key absent.
        for (const PendingOp& op : pending) {
            if (!ok) break;
            if (op.kind == PendingOp::Put) {
                ok = Put(op.entry.key, op.entry.type, op.entry.i, op.entry.f, op.entry.s);
            } else if (op.kind == PendingOp::Delete) {
                BindText(stmts_[kDelete], 1, op.entry.key);
                ok = Step(kDelete, op.entry.key);
            } else {
                ok = Step(kDeleteAll, {});
            }
        }
        ok = ok && Step(kCommit, {});
        // A copy that failed halfway counts as none, so Reattach cannot replace the file's values
        // with part of them.
        copied_ = ok;
    }
    SetProblem(problem);
    // Remembered so that a first retry failing for the same reason is not logged again.
    lastRetryFailure_ = detail;
    if (copied_)
        Log::Error(fmt::format("settings: cannot use {} ({}); the file is left as it is, the game runs on a copy of "
                               "its values in memory and tries the file again at every save",
                               file_, detail));
    else
        Log::Error(fmt::format("settings: cannot use {} ({}) and cannot read its values; the file is left as it is "
                               "and this session's settings are kept in memory only, never written to it",
                               file_, detail));
}

bool SettingsStore::Reattach() {
    if (OnFile() || !copied_ || readOnly_ || file_ == ":memory:") return false;
    // The file is opened in a second store, so the values in memory stay in use until ReplaceAll
    // has succeeded.
    std::unique_ptr<SettingsStore> fresh(new SettingsStore());
    fresh->file_ = file_;
    Failure failure;
    std::error_code ec;
    if (fs::path(file_).has_parent_path()) fs::create_directories(fs::path(file_).parent_path(), ec);
    bool ok = !ec && fresh->CreateOrOpen(file_, failure) == OpenResult::Ok;
    if (ok && !fresh->ReplaceAll(All())) {
        ok = false;
        failure = {fresh->lastCode_, 0, "the values could not be written"};
    }
    if (!ok) {
        // With no folder CreateOrOpen was never called, so failure is filled from the folder's
        // error.
        if (ec) failure = {SQLITE_CANTOPEN, ec.value(), ec.message()};
        if (failure.reason != lastRetryFailure_)
            Log::Warning(fmt::format("settings: {} still cannot be written ({}); the values stay in memory", file_,
                                     failure.reason));
        lastRetryFailure_ = failure.reason;
        SetProblem(ProblemText(failure.code, failure.systemErrno));
        return false;
    }
    Close();
    // The statements belong to the connection, so both move together. Emptying them in fresh keeps
    // its destruction from touching the connection now in use.
    db_ = std::exchange(fresh->db_, nullptr);
    stmts_ = std::exchange(fresh->stmts_, {});
    path_ = file_;
    lastRetryFailure_.clear();
    SetProblem({});
    Log::Info(fmt::format("settings: {} can be written again; the values kept in memory are saved there", file_));
    return true;
}

void SettingsStore::FailedOnFile() {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5,
    // SQLITE_BUSY.
    const int primary = lastCode_ & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || !db_) return;  // the next write or flush tries again
    // The message is copied into a string for the call, so it outlives the connection FallBack
    // closes.
    FallBack(ProblemText(lastCode_, sqlite3_system_errno(db_)), sqlite3_errmsg(db_), db_);
}

} // namespace engine
