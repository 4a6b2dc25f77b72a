// In the browser the documents folder is a copy in memory of what the browser keeps
// in IndexedDB (mounted and read whole before the game starts, see web/pre.js).
// Every change is written through at once; writes already under way are not
// doubled, one more is queued behind them. A write the browser refuses (storage
// full, a private window) is logged and the game goes on, as after a failed save
// on a disk: the copy in memory still holds it for the rest of the session.
#include <emscripten.h>
#include <sys/stat.h>

#include "engine/core/DirectorySync.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Emscripten's C library starts with a umask that takes every permission away, so a
// save (made private by mkstemp, then opened up as far as the umask allows) would be
// unreadable even to the game. Before main(), the mask a disk usually has.
[[maybe_unused]] const bool kUsualUmask = (::umask(022), true);

// Only a folder on the browser's storage is written through; the others (a dump in
// /tmp) live in memory alone.
EM_JS(bool, onBrowserStorage, (const char* dir), {
    try {
        return FS.lookupPath(UTF8ToString(dir)).node.mount.type === IDBFS;
    } catch (e) {
        return false;
    }
});

EM_JS(void, writeThroughDocuments, (), {
    var state = Module['documentsSync'] || (Module['documentsSync'] = {busy: false, again: false, writes: 0});
    if (state.busy) {
        state.again = true;
        return;
    }
    state.busy = true;
    FS.syncfs(false, function(err) {
        state.busy = false;
        state.writes++;
        if (err) _dcDocumentsNotKept();
        if (state.again) {
            state.again = false;
            _dcWriteThroughDocuments();
        }
    });
});

}  // namespace

void SyncDirectory(const std::string& dir) {
    if (onBrowserStorage(dir.c_str())) writeThroughDocuments();
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void dcWriteThroughDocuments() { engine::writeThroughDocuments(); }

EMSCRIPTEN_KEEPALIVE void dcDocumentsNotKept() {
    engine::Log::line("the browser refused to keep the saved files; they last until the page is closed");
}

}
