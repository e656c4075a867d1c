#include "engine/platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace engine::web {

namespace {
void (*g_ready)(bool) = nullptr;
int g_persisted = 0;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void overtake_storage_ready(int persistent) {
    if (auto ready = g_ready) {
        g_ready = nullptr;
        ready(persistent != 0);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void overtake_storage_persisted() { ++g_persisted; }

// syncfs(true) fills the folder from IndexedDB; syncfs(false) writes its changes back.
EM_JS(void, js_mount_persistent, (const char* path), {
    var dir = UTF8ToString(path);
    try { FS.mkdir(dir); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn("storage: cannot mount " + dir + ": " + e);
        _overtake_storage_ready(0);
        return;
    }
    // requested: changes asked to be copied so far; copied: how many of them a finished copy
    // covers. They differ while a change has not reached IndexedDB yet.
    Module.overtakeStorage = { dir: dir, busy: false, again: false, failed: false, requested: 0, copied: 0 };
    FS.syncfs(true, function(err) {
        if (err) {
            console.warn("storage: IndexedDB is unavailable (" + err + "); progress lasts this visit only");
            Module.overtakeStorage.failed = true;
        }
        _overtake_storage_ready(err ? 0 : 1);
    });
});

// A tab that lost the save to another (see index.html) must not copy its files over the new
// owner's: ownership is confirmed before every copy, and once lost no copy runs again.
EM_JS(void, js_persist_soon, (), {
    var s = Module.overtakeStorage;
    if (!s || s.failed) return;
    s.requested++;
    if (s.busy) { s.again = true; return; }
    function stillOwned() {
        if (!Module.overtakeStillOwnsSave || Module.overtakeStillOwnsSave()) return true;
        console.warn("storage: another tab took over the save; this tab stops saving");
        s.failed = true;
        s.lost = true;
        return false;
    }
    if (!stillOwned()) return;
    s.busy = true;
    var covers = s.requested;
    FS.syncfs(false, function done(err) {
        if (err) {
            console.warn("storage: copying to IndexedDB failed: " + err);
        } else {
            s.copied = covers;
            _overtake_storage_persisted();
        }
        if (s.again && stillOwned()) {
            s.again = false;
            covers = s.requested;
            FS.syncfs(false, done);
        } else {
            s.busy = false;
        }
    });
});

void MountPersistentFolder(const char* path, void (*ready)(bool)) {
    g_ready = ready;
    js_mount_persistent(path);
}

void PersistSoon() { js_persist_soon(); }

int PersistedCount() { return g_persisted; }

}  // namespace engine::web
