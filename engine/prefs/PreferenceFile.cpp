#include "engine/prefs/PreferenceFile.h"

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr int maxLinkHops = 40;

struct Reading {
    enum class Kind { Missing, Read, Damaged } kind = Kind::Missing;
    std::string text;
    std::string why; // for Damaged
    PreferenceValues values;
    std::vector<std::string> skipped;
    // The text is a JSON object, all of it there: a key it lacks was not cut off.
    bool whole = false;
};

std::string Megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

// `"VOLUME"` for the warning: escaped, so that any key reads on one line, and cut when it is long.
std::string QuotedKey(const std::string& key) {
    constexpr std::size_t longest = 40;
    const bool cut = key.size() > longest;
    std::string quoted = nlohmann::json(cut ? key.substr(0, longest) : key)
                             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (cut)
        quoted.insert(quoted.size() - 1, "...");
    return quoted;
}

// "1 entry is not an integer ("VOLUME")", naming the first few.
std::string NotIntegers(const std::vector<std::string>& keys) {
    constexpr std::size_t named = 5;
    std::string text = keys.size() == 1 ? "1 entry is not an integer ("
                                        : std::to_string(keys.size()) + " entries are not integers (";
    for (std::size_t i = 0; i < keys.size() && i < named; ++i)
        text += (i > 0 ? ", " : "") + QuotedKey(keys[i]);
    if (keys.size() > named)
        text += ", ...";
    return text + ")";
}

Reading ReadGeneration(const std::filesystem::path& file) {
    Reading reading;
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            reading.kind = Reading::Kind::Damaged;
            reading.why = "it cannot be examined: " + ErrorText(errno);
        }
        return reading;
    }
    reading.kind = Reading::Kind::Damaged;
    if (!S_ISREG(status.st_mode)) {
        reading.why = "it is not a regular file";
        return reading;
    }
    const std::string tooLarge =
        "it is too large (the game reads at most " + Megabytes(PreferenceFile::MaxFileBytes) + ")";
    if (static_cast<std::size_t>(status.st_size) > PreferenceFile::MaxFileBytes) {
        reading.why = tooLarge;
        return reading;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reading.why = "it cannot be read";
        return reading;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            reading.text.append(buffer, static_cast<std::size_t>(n));
            // It may have grown since it was examined.
            if (reading.text.size() > PreferenceFile::MaxFileBytes) {
                reading.why = tooLarge;
                reading.text.clear();
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            reading.why = "it cannot be read";
        break;
    }
    ::close(fd);
    if (!reading.why.empty())
        return reading;
    if (JsonNestsDeeperThan(reading.text, PreferenceFile::MaxNesting)) {
        reading.why = "it is nested too deeply";
    } else if (ParsePreferences(reading.text, reading.values, &reading.skipped)) {
        reading.whole = true;
        if (reading.skipped.empty()) {
            reading.kind = Reading::Kind::Read;
            return reading;
        }
        reading.why = NotIntegers(reading.skipped);
        return reading;
    } else {
        reading.why = "it is not a JSON object";
    }
    SalvagePreferences(reading.text, reading.values, &reading.skipped);
    if (!reading.skipped.empty())
        reading.why += "; " + NotIntegers(reading.skipped);
    return reading;
}

std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0)
            return candidate;
    }
}

/// Moves `file` aside; returns where to, or an empty path (and the reason in `error`).
std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error) {
    const auto aside = AsideName(file);
    if (std::rename(file.c_str(), aside.c_str()) != 0) {
        error = ErrorText(errno);
        return {};
    }
    return aside;
}

/// The end of the chain of symbolic links that starts at `file`; `problem` says why there is none.
std::filesystem::path FollowLinks(const std::filesystem::path& file, std::string& problem) {
    std::filesystem::path current = file;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::error_code error;
        const auto next = std::filesystem::read_symlink(current, error);
        if (error) {
            problem = "its symbolic link cannot be read: " + error.message();
            return file;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    problem = "its symbolic links go round in a loop";
    return file;
}

std::filesystem::path ParentDirectoryOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

PreferenceFile::PreferenceFile(std::filesystem::path configured)
    : file(std::move(configured)), target(file) {}

std::filesystem::path PreferenceFile::PreviousPath() const {
    std::filesystem::path previous = target;
    previous += ".previous";
    return previous;
}

void PreferenceFile::RemoveStaleTemporaries() const {
    const std::string newest = target.filename().string() + ".tmp";
    const std::string previous = PreviousPath().filename().string() + ".tmp";
    std::error_code error;
    for (std::filesystem::directory_iterator it(ParentDirectoryOf(target), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(newest) && !name.starts_with(previous))
            continue;
        struct stat status {};
        // unlink removes a symbolic link itself, never what it points to; directories are left alone.
        if (::lstat(it->path().c_str(), &status) == 0 && !S_ISDIR(status.st_mode))
            ::unlink(it->path().c_str());
    }
}

PreferenceValues PreferenceFile::Load() {
    lastGoodText.clear();
    previousIsLastGood = false;
    std::string linkProblem;
    target = FollowLinks(file, linkProblem);
    if (linkProblem.empty() && target != file)
        Log::Warning("Preference file " + file.string() +
                     " is a symbolic link; the game saves to its target " + target.string() + ".");
    RemoveStaleTemporaries();

    Reading newest;
    if (!linkProblem.empty()) {
        newest.kind = Reading::Kind::Damaged;
        newest.why = linkProblem;
    } else {
        newest = ReadGeneration(target);
    }
    if (newest.kind == Reading::Kind::Missing)
        return {};
    if (newest.kind == Reading::Kind::Read) {
        lastGoodText = std::move(newest.text);
        return std::move(newest.values);
    }

    const std::filesystem::path damaged = target;
    std::string asideError;
    const std::filesystem::path aside = KeepAside(damaged, asideError);
    Reading previous = ReadGeneration(PreviousPath());
    std::string previousAsideError;
    std::filesystem::path previousAside;
    if (previous.kind == Reading::Kind::Damaged)
        previousAside = KeepAside(PreviousPath(), previousAsideError);

    PreferenceValues values;
    int restored = 0; // entries of the newest taken from the previous generation
    int added = 0;    // entries salvaged from the newest that the restored previous generation lacks
    if (previous.kind == Reading::Kind::Missing) {
        values = std::move(newest.values);
    } else if (newest.whole) {
        // The newest is the later save and all of it is there: only what it could not say comes from before.
        values = std::move(newest.values);
        for (const auto& key : newest.skipped)
            if (const auto found = previous.values.find(key); found != previous.values.end()) {
                values[key] = found->second;
                ++restored;
            }
    } else if (previous.kind == Reading::Kind::Read) {
        // The newest was cut or garbled: the previous generation is the last consistent state, and what the
        // newest still holds adds the keys it lacks (an item unlocked since, say).
        values = previous.values;
        for (const auto& [key, value] : newest.values)
            if (values.emplace(key, value).second)
                ++added;
    } else {
        // Both are damaged: the later save's word counts first, the earlier one fills in.
        values = std::move(newest.values);
        values.merge(previous.values);
    }
    if (previous.kind == Reading::Kind::Read) {
        lastGoodText = std::move(previous.text);
        previousIsLastGood = true;
    }

    std::string line = "Preference file " + damaged.string() + " is damaged (" + newest.why + ")";
    line += aside.empty() ? " and could not be moved aside (" + asideError + ")"
                          : "; it was kept as " + aside.string();
    if (previous.kind == Reading::Kind::Damaged) {
        line += "; the previous save " + PreviousPath().string() + " is damaged too (" + previous.why + ")";
        line += previousAside.empty() ? " and could not be moved aside (" + previousAsideError + ")"
                                      : "; it was kept as " + previousAside.string();
        line += "; the game goes on with the " + std::to_string(values.size()) +
                " entries that could be read from the two.";
    } else if (previous.kind == Reading::Kind::Read && !newest.whole) {
        line += " and the previous save " + PreviousPath().string() + " was restored";
        line +=
            added > 0 ? ", with " + std::to_string(added) + " entries that only the damaged file held." : ".";
    } else if (restored > 0) {
        line += "; " + std::to_string(restored) + " of its entries were restored from the previous save " +
                PreviousPath().string() + " and the game goes on with what could be read.";
    } else {
        line += aside.empty() ? "; starting from what could be read."
                              : " and the game goes on with what could be read.";
    }
    Log::Warning(line);
    return values;
}

std::string PreferenceFile::WriteReplacing(const std::filesystem::path& destination,
                                           const std::string& text) {
    return WriteFileAtomically(destination, text);
}

std::string PreferenceFile::Write(const std::string& text) {
    // A file the next run would refuse to read is not a save.
    if (text.size() > MaxFileBytes)
        return "the preferences are too large to save (" + std::to_string(text.size()) + " bytes, at most " +
               Megabytes(MaxFileBytes) + ")";
    if (const std::string error = CreateDataDirectory(ParentDirectoryOf(target)); !error.empty())
        return error;
    // What the file holds now becomes the previous generation, before the file is replaced.
    if (!lastGoodText.empty() && !previousIsLastGood) {
        if (std::string error = WriteReplacing(PreviousPath(), lastGoodText); !error.empty())
            return error;
    } else if (lastGoodText.empty()) {
        // No good save to keep: an older previous generation must not come back over a newer store.
        ::unlink(PreviousPath().c_str());
    }
    previousIsLastGood = true;
    if (std::string error = WriteReplacing(target, text); !error.empty())
        return error;
    // The save is now durable: both generations are on disk.
    lastGoodText = text;
    previousIsLastGood = false;
    return {};
}

} // namespace Engine
