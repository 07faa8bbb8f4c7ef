#pragma once
// Files replaced whole or not at all: the preference store's way of writing, shared with whatever else the
// game writes over an earlier copy (replays, the balancing report).
//
// - New contents go to a temporary file beside the destination, "<destination>.tmp-<process>-<n>", created
//   exclusively (O_CREAT | O_EXCL | O_NOFOLLOW) with mode 0600: a name planted there, a symbolic link
//   included, is skipped and never written through. The temporary is flushed to disk before it is renamed
//   over the destination, and the directory after, so a crash or a full disk leaves the old file or the new
//   one.
// - A destination that is a symbolic link is replaced by the new file; the link's target is left alone.
//   (The preference store resolves its link first, to save to the target on purpose.)
// - Errors are returned as the reason in plain words ("no space left on device", "permission denied"), for
//   the caller's own line; nothing here logs or throws.

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// New contents of one file, on disk beside it but not yet in its place. Several of them committed one after
/// the other replace a set of files together: each is written (the slow part, where a full disk shows) before
/// any is renamed. Owns its temporary file: a pending file destroyed without Commit() removes it.
class PendingFile {
public:
    /// Writes `text` to a fresh temporary file beside `destination` and flushes it. Error() says why when
    /// that failed; then nothing is left on disk.
    PendingFile(std::filesystem::path destination, std::string_view text);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;

    /// Empty when the contents are written and ready to be committed, otherwise why not.
    const std::string& Error() const { return error; }
    /// Renames the temporary file over the destination and makes the rename durable. Returns an empty string
    /// once the destination holds the new contents, otherwise why not (the destination is then as it was).
    std::string Commit();

    const std::filesystem::path& Destination() const { return destination; }

private:
    std::filesystem::path destination;
    std::filesystem::path temporary; ///< empty once committed or removed
    std::string error;
};

/// Replaces `destination` with `text`, whole or not at all (a PendingFile committed at once). Returns an
/// empty string on success, otherwise the reason.
std::string WriteFileAtomically(const std::filesystem::path& destination, std::string_view text);

} // namespace Engine
