#pragma once
// BrowserStorage: the game's data directory kept in the browser's persistent storage. The directory is an
// IndexedDB-backed folder of emscripten's in-memory file system (IDBFS): Mount() fills it with what an
// earlier visit saved, before the preference store first reads it, and from then on every save of the
// preference store (PreferenceSync) is copied to IndexedDB.
//
// The promises of the file on disk hold: the preference store writes a temporary file and renames it in
// the in-memory folder, and a copy to IndexedDB is a single transaction, so the stored file is the old one
// or the new one, never part of one; a damaged file is kept aside by the store, and the next copy keeps the
// aside file too. Copies never overlap: a save during a copy is copied when that one ends. When the page is
// hidden or left (visibilitychange, pagehide), a save that was asked for and not yet written is written and
// copied at once: the page may not run again.
//
// Main thread only; the callbacks run from the browser's event loop.

#include <functional>
#include <string>

namespace Engine {

class BrowserStorage {
public:
    /// Mounts `directory` on IndexedDB and loads it; `ready` runs once, when the folder can be read, with
    /// false when the browser keeps no storage for the page (the game then plays from memory alone).
    static void Mount(const std::string& directory, std::function<void(bool persistent)> ready);
    /// Copies the folder to IndexedDB (after the copy under way, if any).
    static void Persist();
    /// Copies finished since the mount (tests wait on it).
    static int CopiesDone() { return copiesDone; }

    /// Writes a requested save now and copies it (the page is being hidden or left).
    static void Flush();

    /// Called from the page's script when IndexedDB answers.
    static void Loaded(bool ok);
    static void Copied(bool ok);

private:
    static inline std::function<void(bool)> onReady;
    static inline bool mounted = false;
    static inline bool copying = false;
    static inline bool copyAgain = false;
    static inline int copiesDone = 0;
};

} // namespace Engine
