#pragma once
// Preferences: the persistent key-value store of integers (unlocked items, the chosen item, the coin
// balance, the best score, the sound settings). Values live in memory; Save() writes them to one JSON file
// in the data directory.
//
// - Saving is atomic: the values go to a temporary file beside the real one, which is flushed to disk and
//   then renamed over it. A crash during a save leaves either the old or the new file, never half of one.
// - Opening a damaged file (not JSON, not an object of integers, unreadable) keeps the damaged file aside as
//   "<name>.damaged-<n>", logs one warning, and carries on with the entries that could be read (none for an
//   unreadable file). Entries of the wrong type are dropped with the same warning.
// - A failed save logs an error and keeps the values in memory; the game carries on.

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

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the store to its file now. Returns false (after logging an error) when it could not.
    static bool Save();

    /// Asks for a save soon, for values that change often during play (the best score, the coin balance):
    /// the application writes the store at the end of a frame, at most once per save interval of wall-clock
    /// time, and at once when the game is paused, loses focus, loads a scene or ends. A save costs a flush to
    /// disk, so a run of changes becomes one write; at worst the last interval's changes are lost in a crash.
    static void RequestSave();
    static bool SaveRequested() { return saveRequested; }
    /// Saves if a save was requested and `force` is set or the interval has passed since the last save.
    static void SaveIfRequested(bool force);
    static void SetSaveInterval(double seconds) { saveIntervalSeconds = seconds; }
    static constexpr double DefaultSaveIntervalSeconds = 1.0;

    /// Parses the text of a preference file into `values`. Returns false when the text is not a JSON object;
    /// entries that are not integers are skipped and counted in `skipped`.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& values, int& skipped);

private:
    static inline std::filesystem::path path;
    static inline std::map<std::string, int, std::less<>> values;
    static inline bool saveRequested = false;
    static inline double saveIntervalSeconds = DefaultSaveIntervalSeconds;
    static inline double lastSaveTime = -1e300; // wall-clock seconds of the last save
};

} // namespace Engine
