#pragma once
// PreferenceFile: the preference store's file on disk, in two generations. All file access of the store is
// here; Preferences keeps the values and decides when to save.
//
// - The newest generation is the file itself ("preferences.json"); the one before it, the previous good
//   save, is kept beside it as "<name>.previous". A save first keeps what the file held as the previous
//   generation, then replaces the file; each step writes a temporary file, flushes it to disk and renames it
//   over its destination, so a crash at any moment leaves both generations whole.
// - Temporary files are "<name>.tmp-<process>-<n>", created exclusively (O_CREAT | O_EXCL | O_NOFOLLOW) with
//   mode 0600 (WriteFileAtomically, engine/prefs/AtomicFile.h): a name planted in the directory, a symbolic
//   link included, is never written through. Those left by a killed run are removed when the file is opened.
// - When the file is a symbolic link, saves go to the link's target (the link stays) and the log says so
//   once, when the file is opened. The previous generation and damaged copies live beside the target.
// - Reading: see Load(). A file is at most MaxFileBytes and nests at most MaxNesting levels: the store is a
//   few hundred bytes, and a parser builds every level it meets, so anything larger is damage, refused before
//   it costs memory.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using PreferenceValues = std::map<std::string, int, std::less<>>;

/// Parses the text of a preference file into `values`. Returns false when the text is not a JSON object.
/// Integers within the range of int are read, and so are numbers whose intent is plainly such an integer
/// (1000.0, 1e3); the keys of other entries go to `skipped`.
/// Text nested deeper than PreferenceFile::MaxNesting is not parsed and reads as not an object.
bool ParsePreferences(std::string_view text, PreferenceValues& values, std::vector<std::string>* skipped);

/// Recovers what it can from the text of a damaged file: every "KEY": value pair of the top-level object up
/// to the first place where the text stops making sense (a cut, a stray byte), integers read as
/// ParsePreferences reads them into `values`, the keys of complete values that are not integers into
/// `skipped`. A number that the end of the text cuts is read as far as it goes: for the store's counters that
/// is never more than was saved, and more than nothing. On text that ParsePreferences reads, it gives the
/// same values.
void SalvagePreferences(std::string_view text, PreferenceValues& values, std::vector<std::string>* skipped);

class PreferenceFile {
public:
    /// The largest file the store reads or writes.
    static constexpr std::size_t MaxFileBytes = 4u << 20;
    /// The deepest nesting of arrays and objects the store parses (its own files nest one level).
    static constexpr int MaxNesting = 16;

    explicit PreferenceFile(std::filesystem::path file);

    /// Reads the values. A damaged newest generation (not JSON, not an object, too large, nested too deeply,
    /// unreadable, not a regular file) is kept aside as "<name>.damaged-<n>"; so is a damaged previous
    /// generation then. Nothing readable is dropped:
    /// - when the newest is a whole object with entries that are not integers, its integers are kept and
    ///   the others are taken from the previous generation where it has them;
    /// - otherwise the previous generation is restored, and what could be salvaged from the newest
    ///   (SalvagePreferences) adds the keys the previous one lacks;
    /// - a damaged previous generation gives what can be salvaged from it, for the keys the newest lacks.
    /// One warning names each damaged file, says what was wrong with it (naming entries that are not
    /// integers), where it was kept and what was restored. A missing file is an empty store.
    PreferenceValues Load();

    /// Writes `text` as the newest generation. Returns an empty string once the save is durable (on disk, the
    /// rename too), otherwise why it failed ("permission denied", "no space left on device", "too large …");
    /// a failed save leaves the files on disk as they were.
    std::string Write(const std::string& text);

    /// The file as configured.
    const std::filesystem::path& Path() const { return file; }
    /// Where saves go: the file, or the end of its chain of symbolic links.
    const std::filesystem::path& Target() const { return target; }
    std::filesystem::path PreviousPath() const;

private:
    std::string WriteReplacing(const std::filesystem::path& destination, const std::string& text);
    void RemoveStaleTemporaries() const;

    std::filesystem::path file;
    std::filesystem::path target;
    // What the newest generation on disk holds when it read well: the next save keeps it as the previous one.
    std::string lastGoodText;
    // The previous generation already holds lastGoodText (it was just restored from there).
    bool previousIsLastGood = false;
};

} // namespace Engine
