// app/save_tools.h — the one-shot jobs the command line does on the save instead of running the
// game: --dump-save and --import-save. Each prints what it did or one line saying why not, and
// returns the process exit code (0 done, 2 refused); a refusal leaves the save byte for byte.
#pragma once
#include <string>

// Lists the backups of the save in `dataDir`, oldest first, one line each:
// "<name>\t<ISO 8601 time>\t<day>\t<credits>" (the day being played, 1 on a fresh career).
// A backup or a folder that cannot be read is named on stderr and makes the exit code 2.
int ListBackups(const std::string& dataDir);

// Makes the backup `name` the whole save, after a backup of the save as it is. The name must be
// one that ListBackups prints.
int RestoreBackup(const std::string& dataDir, const std::string& name);

// Prints every key of the save in `dataDir`, read without writing or moving any file.
int DumpSave(const std::string& dataDir);

// Replaces the whole save with the entries of `file` (the --dump-save form). The file must be a
// regular, non-empty file of at most kMaxImportBytes that holds the version key.
int ImportSave(const std::string& dataDir, const std::string& file);

inline constexpr size_t kMaxImportBytes = 64u * 1024 * 1024;

// Why the folder `dataDir` can never hold the save (and, `withBackups`, its backups), as a whole
// sentence for the player; empty when it can. Judged before anything is opened or made there.
std::string DataFolderProblem(const std::string& dataDir, bool withBackups);

// Writes "daycare: <message>" on stderr as one line: control bytes in it (a newline in a folder's
// name) are escaped, so a script reading the line gets all of it.
void Tell(const std::string& message);

// Writes `text` on stdout; a stdout that cannot take it all (a full disk) is named on stderr
// and gives exit code 2, else 0.
int WriteOut(const std::string& text);

// "<dataDir>/save.db" and "<dataDir>/backups"
std::string SavePath(const std::string& dataDir);
std::string BackupsPath(const std::string& dataDir);
