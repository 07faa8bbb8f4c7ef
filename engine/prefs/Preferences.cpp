#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceSync.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
// The file of the store; none while it is kept in memory only.
std::unique_ptr<PreferenceFile> file;
} // namespace

bool Preferences::Parse(std::string_view text, std::map<std::string, int, std::less<>>& out, int& skipped) {
    std::vector<std::string> skippedKeys;
    const bool read = ParsePreferences(text, out, &skippedKeys);
    skipped = static_cast<int>(skippedKeys.size());
    return read;
}

void Preferences::Forget() {
    values.clear();
    ++version;
    saveRequested = false;
    saveFailing = false;
    saveError.clear();
    ++openCount;
}

void Preferences::Open(const std::filesystem::path& newFile) {
    Forget();
    path = newFile;
    file = std::make_unique<PreferenceFile>(newFile);
    values = file->Load();
    ++version;
}

std::filesystem::path Preferences::SavePath() {
    return file ? file->Target() : path;
}

void Preferences::OpenInMemory() {
    Forget();
    path.clear();
    file.reset();
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    ++version;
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
    ++version;
    const auto found = values.find(key);
    if (found != values.end())
        values.erase(found);
}

void Preferences::DeleteAll() {
    values.clear();
    ++version;
}

namespace {
// Asked every frame while a save waits: the coarse clock (a few milliseconds fine) is enough for an interval
// of a second and costs a fraction of the precise one. Where there is none (the browser build, whose clock
// is a call into the page), the precise clock is read at once rather than after a failed try every frame.
double WallSeconds() {
    static const bool coarse = [] {
        timespec probe{};
        return ::clock_gettime(CLOCK_MONOTONIC_COARSE, &probe) == 0;
    }();
    timespec now{};
    if (!coarse || ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0)
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
} // namespace

void Preferences::RequestSave() {
    saveRequested = true;
}

void Preferences::SaveIfRequested(bool force) {
    if (!saveRequested)
        return;
    if (!file) {
        // Nothing to write: the request is met without waiting, and without reading the clock every frame.
        saveRequested = false;
        return;
    }
    if (force || WallSeconds() - lastSaveTime >= saveIntervalSeconds)
        Save();
}

bool Preferences::Save() {
    saveRequested = false;
    lastSaveTime = WallSeconds();
    if (!file)
        return true;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values)
        document[key] = value;
    const std::string error = file->Write(document.dump(2) + "\n");
    if (error.empty()) {
        if (saveFailing)
            Log::Info("Preferences are saved again to " + file->Target().string() + ".");
        saveFailing = false;
        saveError.clear();
        PreferenceSync::Saved();
        return true;
    }
    // A save is tried again every interval: one line for a run of failures with the same reason.
    if (!saveFailing || error != saveError)
        Log::Error("Couldn't save preferences to " + file->Target().string() + ": " + error);
    saveFailing = true;
    saveError = error;
    return false;
}

} // namespace Engine
