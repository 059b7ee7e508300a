// engine/storage/store_copy.h — the platform's copy of the save folder, where the folder itself
// does not last. The browser build keeps its files in memory and copies them to IndexedDB when
// asked; the page answers through daycare_store_copied, and a refusal (storage full or
// unavailable) reaches the game's store as a problem (SettingsStore::SetCopyProblem). On the
// desktop a commit is durable by itself and there is nothing to copy.
#pragma once

namespace engine {

// Asks for a copy of the store as committed now; called after every commit on the file. The page
// runs one copy at a time and keeps at most one more waiting.
void AskStoreCopy();

} // namespace engine
