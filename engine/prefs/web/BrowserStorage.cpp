#include "engine/prefs/web/BrowserStorage.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceSync.h"
#include "engine/prefs/Preferences.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, MountIndexedDb, (const char* directory), {
    var path = UTF8ToString(directory);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        Module._BrowserStorageLoaded(0);
        return;
    }
    FS.syncfs(true, function(error) { Module._BrowserStorageLoaded(error ? 0 : 1); });
    // A page being hidden may never run again (the player closes it, the phone ends it): what is waiting to
    // be saved goes to IndexedDB now.
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") Module._BrowserStorageFlush();
    });
    window.addEventListener("pagehide", function() { Module._BrowserStorageFlush(); });
});
EM_JS(void, CopyToIndexedDb, (), {
    FS.syncfs(false, function(error) { Module._BrowserStorageCopied(error ? 0 : 1); });
});
// clang-format on

namespace Engine {

void BrowserStorage::Mount(const std::string& directory, std::function<void(bool)> ready) {
    onReady = std::move(ready);
    MountIndexedDb(directory.c_str());
}

void BrowserStorage::Loaded(bool ok) {
    mounted = ok;
    if (ok)
        PreferenceSync::SetListener(&BrowserStorage::Persist);
    else
        Log::Warning(
            "This browser keeps no storage for the page: the best score and the coins last only until "
            "it is closed.");
    if (auto ready = std::move(onReady))
        ready(ok);
}

void BrowserStorage::Persist() {
    if (!mounted)
        return;
    if (copying) {
        copyAgain = true;
        return;
    }
    copying = true;
    CopyToIndexedDb();
}

void BrowserStorage::Flush() {
    // A save writes the file and, through PreferenceSync, starts the copy; with nothing to save, a copy
    // that was held back behind a running one is left to follow it.
    Preferences::SaveIfRequested(/*force*/ true);
}

void BrowserStorage::Copied(bool ok) {
    copying = false;
    ++copiesDone;
    if (!ok)
        Log::Error("The browser refused to store the preferences; the game keeps them and tries again at the "
                   "next save.");
    if (copyAgain) {
        copyAgain = false;
        Persist();
    }
}

} // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void BrowserStorageLoaded(int ok) {
    Engine::BrowserStorage::Loaded(ok != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void BrowserStorageCopied(int ok) {
    Engine::BrowserStorage::Copied(ok != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void BrowserStorageFlush() {
    Engine::BrowserStorage::Flush();
}
