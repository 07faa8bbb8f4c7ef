#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceSync.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace Engine {

namespace {

std::filesystem::path AsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(candidate, ec))
            return candidate;
    }
}

void KeepAside(const std::filesystem::path& file, const std::string& why) {
    const auto aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        Log::Warning("Preference file " + file.string() + " is damaged (" + why +
                     ") and could not be moved aside (" + ec.message() +
                     "); starting from what could be read.");
    else
        Log::Warning("Preference file " + file.string() + " is damaged (" + why + "); it was kept as " +
                     aside.string() + " and the game goes on with what could be read.");
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool Preferences::Parse(std::string_view text, std::map<std::string, int, std::less<>>& out, int& skipped) {
    skipped = 0;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return false;
    for (const auto& [key, value] : document.items()) {
        if (value.is_number_integer()) {
            const auto v = value.get<long long>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                out[key] = static_cast<int>(v);
                continue;
            }
        } else if (value.is_number_unsigned()) {
            const auto v = value.get<unsigned long long>();
            if (v <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                out[key] = static_cast<int>(v);
                continue;
            }
        }
        ++skipped;
    }
    return true;
}

void Preferences::Open(const std::filesystem::path& file) {
    path = file;
    values.clear();
    saveRequested = false;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status))
        return;
    if (!std::filesystem::is_regular_file(status)) {
        KeepAside(file, "it is not a regular file");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        KeepAside(file, "it cannot be read");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        KeepAside(file, "it cannot be read");
        return;
    }
    int skipped = 0;
    std::map<std::string, int, std::less<>> read;
    if (!Parse(text.str(), read, skipped)) {
        KeepAside(file, "it is not a JSON object");
        return;
    }
    values = std::move(read);
    if (skipped > 0)
        KeepAside(file, std::to_string(skipped) + " entries are not integers");
}

void Preferences::OpenInMemory() {
    path.clear();
    values.clear();
    saveRequested = false;
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    const auto found = values.find(key);
    if (found == values.end())
        values.emplace(std::string(key), value);
    else
        found->second = value;
}

bool Preferences::HasKey(std::string_view key) {
    return values.find(key) != values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end())
        values.erase(found);
}

void Preferences::DeleteAll() {
    values.clear();
}

namespace {
// Asked every frame while a save waits: the coarse clock (a few milliseconds fine) is enough for an interval
// of a second and costs a fraction of the precise one.
double WallSeconds() {
    timespec now{};
    if (::clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

void Preferences::RequestSave() {
    saveRequested = true;
}

void Preferences::SaveIfRequested(bool force) {
    if (saveRequested && (force || WallSeconds() - lastSaveTime >= saveIntervalSeconds))
        Save();
}

bool Preferences::Save() {
    saveRequested = false;
    lastSaveTime = WallSeconds();
    if (path.empty())
        return true;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values)
        document[key] = value;
    const std::string text = document.dump(2) + "\n";

    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Couldn't save preferences to " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("Couldn't save preferences to " + path.string() + ": " +
                   std::strerror(written ? errno : savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const std::string directory = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    PreferenceSync::Saved();
    return true;
}

} // namespace Engine
