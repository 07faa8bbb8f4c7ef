#pragma once
// PreferenceSync: the seam between the preference store and a storage that lies beyond the file system.
// On the desktop a save is durable once the file is flushed and renamed, and nobody listens. In a browser
// the file system lives in memory: the browser backend listens and copies each save to the page's
// persistent storage (BrowserStorage).

#include <functional>

namespace Engine {

class PreferenceSync {
public:
    /// Called after each save that reached the file system in full; replaces the previous listener (an
    /// empty one removes it).
    static void SetListener(std::function<void()> listener) { savedListener = std::move(listener); }
    /// Preferences calls this after a successful save.
    static void Saved() {
        if (savedListener)
            savedListener();
    }

private:
    static inline std::function<void()> savedListener;
};

} // namespace Engine
