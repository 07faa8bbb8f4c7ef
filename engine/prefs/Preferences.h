#pragma once
// Preferences: the persistent key-value store of integers (unlocked items, the chosen item, the coin
// balance, the best score, the sound settings). Values live in memory; Save() writes them to one JSON file
// in the data directory.
//
// - Saving is atomic and keeps the previous good save as a second generation (PreferenceFile has the
//   details): a crash during a save leaves the old or the new file, never half of one.
// - Opening a damaged file (not JSON, not an object of integers, unreadable, too large, nested too deeply)
//   keeps the damaged file aside as "<name>.damaged-<n>", logs one warning, and restores the previous good
//   save; entries of the wrong type are taken from the previous save where it has them. At most what changed
//   since the last good save is lost. A damaged previous save is kept aside too, and every entry either file
//   still holds is salvaged.
// - A failed save logs an error (once, and again only when the reason changes) and keeps the values in
//   memory; the game carries on and the next save tries again. SaveFailing() tells whether the progress
//   in memory is not on disk, for the run's exit status and the notice in a window.
// - One process at a time may use a file: see ProfileLock.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Preferences {
public:
    /// Uses `file` from now on and loads it (a missing file is an empty store). Unsaved values are dropped.
    static void Open(const std::filesystem::path& file);
    /// Forgets the file: an in-memory store that Save() does not write (tests, --no-save runs).
    static void OpenInMemory();
    static const std::filesystem::path& FilePath() { return path; }
    /// Where saves go: FilePath(), or the target of its symbolic link.
    static std::filesystem::path SavePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Every key and its value, in key order.
    static const std::map<std::string, int, std::less<>>& Values() { return values; }
    /// Writes the store to its file now. Returns false (after logging an error) when it could not.
    static bool Save();
    /// The last save failed: what is in memory is not on disk.
    static bool SaveFailing() { return saveFailing; }
    /// Why the last failed save failed ("permission denied", …).
    static const std::string& SaveError() { return saveError; }
    /// Counts the calls of Open() and OpenInMemory(), so that something shown once per store (the notice
    /// that progress cannot be saved) can tell a new store from the one it has seen.
    static int OpenCount() { return openCount; }
    /// Changes whenever a value may have changed (set, deleted, a store opened), so that something that
    /// shows values every frame reads them again only after a change.
    static std::uint64_t Version() { return version; }

    /// Asks for a save soon, for values that change often during play (the best score, the coin balance):
    /// the application writes the store at the end of a frame, at most once per save interval of wall-clock
    /// time, and at once when the game is paused, loses focus, loads a scene or ends. A save costs a flush to
    /// disk, so a run of changes becomes one write; at worst the last interval's changes are lost in a crash.
    static void RequestSave();
    static bool SaveRequested() { return saveRequested; }
    /// Saves if a save was requested and `force` is set or the interval has passed since the last save. A
    /// store kept in memory has nothing to write: its request is met at once.
    static void SaveIfRequested(bool force);
    static void SetSaveInterval(double seconds) { saveIntervalSeconds = seconds; }
    static constexpr double DefaultSaveIntervalSeconds = 1.0;

    /// Parses the text of a preference file into `values`. Returns false when the text is not a JSON object;
    /// entries that are not integers (nor numbers that plainly mean one, like 1000.0) are skipped and
    /// counted in `skipped`.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& values, int& skipped);

private:
    static void Forget();

    static inline std::filesystem::path path;
    static inline bool saveFailing = false;
    static inline std::string saveError;
    static inline int openCount = 0;
    static inline std::uint64_t version = 0;
    static inline std::map<std::string, int, std::less<>> values;
    static inline bool saveRequested = false;
    static inline double saveIntervalSeconds = DefaultSaveIntervalSeconds;
    static inline double lastSaveTime = -1e300; // wall-clock seconds of the last save
};

} // namespace Engine
