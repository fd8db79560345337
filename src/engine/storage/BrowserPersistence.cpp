#include "engine/storage/BrowserPersistence.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine {

void PersistQueue::Request() {
    if (busy_ || starting_) {
        pending_ = true;
        return;
    }
    Run();
}

void PersistQueue::Run() {
    // A starter may answer inside its own call (nothing to copy); the answer then only clears the
    // flag and this loop starts what was asked for meanwhile, so the stack stays one copy deep.
    if (starting_) return;
    starting_ = true;
    do {
        busy_ = true;
        pending_ = false;
        ++started_;
        start_();
    } while (pending_ && !busy_);
    starting_ = false;
}

void PersistQueue::Finished(bool ok, std::string_view error) {
    if (!busy_) return;  // a stray answer must not start copies of its own
    busy_ = false;
    if (!ok) {
        ++failed_;
        Log::Error("BrowserPersistence: the saves did not reach IndexedDB (" +
                   std::string(error.empty() ? "no reason given" : error) +
                   "); the copy in the browser is the one from before, the next save tries again");
    }
    if (pending_) Run();
}

#ifdef __EMSCRIPTEN__

namespace {

// Emscripten's own IndexedDB writer reports a failed put as success (it prevents the abort and
// loses the error) and never answers when the transaction aborts; it also skips a file whose
// millisecond timestamp did not change, which two saves within one millisecond share. So writes
// go through this one: every file of the folder in one readwrite transaction, success only on its
// commit ('complete'), failure on abort or error, the previous copy left whole by an abort.
// Chromium is asked for strict durability: flushed to disk before 'complete' is reported.
EM_JS(int, skystrike_idb_install_writer, (), {
    if (typeof IDBFS === "undefined") return 0;
    if (IDBFS.skystrikeWriter) return 1;
    var original = IDBFS.reconcile;
    IDBFS.skystrikeWriter = true;
    IDBFS.reconcile = function(src, dst, callback) {
        if (dst.type !== "remote") return original(src, dst, callback);
        var create = Object.keys(src.entries);
        var remove = Object.keys(dst.entries).filter(function(key) { return !src.entries[key]; });
        if (create.length === 0 && remove.length === 0) return callback(null);
        var answered = false;
        function answer(err) {
            if (answered) return;
            answered = true;
            callback(err);
        }
        var transaction;
        try {
            transaction = dst.db.transaction([IDBFS.DB_STORE_NAME], "readwrite", {durability: "strict"});
        } catch (e) {
            return answer(e);
        }
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.oncomplete = function() { answer(null); };
        transaction.onabort = function() { answer(transaction.error || new Error("transaction aborted")); };
        try {
            create.sort().forEach(function(path) {
                IDBFS.loadLocalEntry(path, function(err, entry) {
                    if (err) throw err;
                    store.put(entry, path);
                });
            });
            remove.sort().reverse().forEach(function(path) { store.delete(path); });
        } catch (e) {
            try { transaction.abort(); } catch (ignored) {}
            answer(e);
        }
    };
    return 1;
});

EM_JS(void, skystrike_idb_sync, (), {
    FS.syncfs(false, function(err) {
        var message = !err ? "" : (err.name ? err.name + ": " + err.message : String(err));
        var size = lengthBytesUTF8(message) + 1;
        var top = stackSave();
        var text = stackAlloc(size);
        stringToUTF8(message, text, size);
        Module["_skystrike_idb_sync_done"](err ? 0 : 1, text);
        stackRestore(top);
    });
});

PersistQueue& Queue();

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skystrike_idb_sync_done(int ok, const char* error) {
    Queue().Finished(ok != 0, error ? error : "");
}

namespace {

PersistQueue& Queue() {
    static PersistQueue queue([] {
        if (!skystrike_idb_install_writer()) {
            skystrike_idb_sync_done(0, "this build has no IndexedDB file system (link with -lidbfs.js)");
            return;
        }
        skystrike_idb_sync();
    });
    return queue;
}

}  // namespace

void PersistBrowserStorage() { Queue().Request(); }

#else

void PersistBrowserStorage() {}

#endif

}  // namespace engine
