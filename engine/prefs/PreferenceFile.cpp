#include "engine/prefs/PreferenceFile.h"

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataDirectory.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

constexpr int maxLinkHops = 40;

// An integer, or a number whose intent is plainly one (1000.0, 1e3), within the range of int.
bool ReadInteger(const nlohmann::json& value, int& out) {
    constexpr auto low = std::numeric_limits<int>::min();
    constexpr auto high = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(high))
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < low || v > high)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (!std::isfinite(v) || v != std::trunc(v) || v < low || v > high)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

struct Reading {
    enum class Kind { Missing, Read, Damaged } kind = Kind::Missing;
    std::string text;
    std::string why; // for Damaged
    PreferenceValues values;
    std::vector<std::string> skipped;
};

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
    if (!ParsePreferences(reading.text, reading.values, &reading.skipped)) {
        reading.why = "it is not a JSON object";
        return reading;
    }
    if (!reading.skipped.empty()) {
        reading.why = std::to_string(reading.skipped.size()) + " entries are not integers";
        return reading;
    }
    reading.kind = Reading::Kind::Read;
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

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

} // namespace

bool ParsePreferences(std::string_view text, PreferenceValues& values, std::vector<std::string>* skipped) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return false;
    for (const auto& [key, value] : document.items()) {
        int read = 0;
        if (ReadInteger(value, read))
            values[key] = read;
        else if (skipped)
            skipped->push_back(key);
    }
    return true;
}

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
    for (std::filesystem::directory_iterator it(DirectoryOf(target), error), end; !error && it != end;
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
    PreferenceValues values = std::move(newest.values);
    int restored = 0;
    if (previous.kind == Reading::Kind::Read) {
        if (newest.skipped.empty()) {
            values = previous.values;
            restored = -1; // all of it
        } else {
            for (const auto& key : newest.skipped)
                if (const auto found = previous.values.find(key); found != previous.values.end()) {
                    values[key] = found->second;
                    ++restored;
                }
        }
        lastGoodText = std::move(previous.text);
        previousIsLastGood = true;
    }

    std::string line = "Preference file " + damaged.string() + " is damaged (" + newest.why + ")";
    line += aside.empty() ? " and could not be moved aside (" + asideError + ")"
                          : "; it was kept as " + aside.string();
    if (restored < 0)
        line += " and the previous save " + PreviousPath().string() + " was restored.";
    else if (restored > 0)
        line += "; " + std::to_string(restored) + " of its entries were restored from the previous save " +
                PreviousPath().string() + " and the game goes on with what could be read.";
    else
        line += aside.empty() ? "; starting from what could be read."
                              : " and the game goes on with what could be read.";
    Log::Warning(line);
    return values;
}

std::string PreferenceFile::WriteReplacing(const std::filesystem::path& destination,
                                           const std::string& text) {
    return WriteFileAtomically(destination, text);
}

std::string PreferenceFile::Write(const std::string& text) {
    if (const std::string error = CreateDataDirectory(DirectoryOf(target)); !error.empty())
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
