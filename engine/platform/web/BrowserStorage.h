#pragma once
// BrowserStorage: a folder of the browser's in-memory file system kept in IndexedDB, so the
// saved game outlives the tab. Browser build only.
//
// - MountPersistentFolder mounts the folder (IDBFS) and copies its files in from IndexedDB;
//   `ready(true)` follows once they are there, `ready(false)` when IndexedDB is unavailable
//   (private windows of some browsers, storage switched off): the folder then still exists,
//   in memory only. The callback runs once, from the browser's event loop.
// - PersistSoon asks for the folder to be copied out to IndexedDB. Requests made while a copy
//   runs are folded into one more copy after it, so every change reaches IndexedDB within
//   one copy's time (a few milliseconds for the settings file) without copies piling up.

namespace engine::web {

void MountPersistentFolder(const char* path, void (*ready)(bool persistent));
void PersistSoon();
/// Copies finished since the start (for the page's status).
int PersistedCount();

}  // namespace engine::web
