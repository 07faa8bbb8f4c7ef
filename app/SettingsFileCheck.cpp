/*
 * Checks a settings file in stages: first the file itself, then its JSON, then which records it
 * lacks. Each function opens the file anew and returns a message, or an empty string when there is
 * nothing to say. SettingsFileProblem belongs first, because the later stages read the text
 * without reporting a file that cannot be opened.
 */
#include "SettingsFileCheck.h"

#include "engine/prefs/DataDirectory.h"
#include "game/settings/GamePlaySettingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace App {

namespace {

// A file that cannot be opened gives an empty string, which the JSON parser rejects like any other
// malformed text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string SettingsFileProblem(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return "no settings file at " + file.string();
        return "cannot read the settings file " + file.string() + ": " + Engine::ErrorText(errno);
    }
    // Tested before open, which could block on a named pipe.
    if (!S_ISREG(status.st_mode))
        return "the settings file " + file.string() + " is not a regular file";
    // The shift by 20 turns bytes into units of 1048576 for the message.
    if (static_cast<std::size_t>(status.st_size) > MainGame::Settings::GamePlaySettingFile::MaxFileBytes)
        return "the settings file " + file.string() + " is too large (the game reads at most " +
               std::to_string(MainGame::Settings::GamePlaySettingFile::MaxFileBytes >> 20) + " MB)";
    // stat needs no read permission on the file, so only opening it shows whether it can be read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "cannot read the settings file " + file.string() + ": " + Engine::ErrorText(errno);
    ::close(fd);
    return {};
}

} // namespace App

namespace App {

std::string SettingsContentProblem(const std::filesystem::path& file) {
    nlohmann::json root;
    try {
        // parse_error derives from the general exception, so its handler has to come first to give
        // the byte position.
        root = nlohmann::json::parse(ReadText(file));
    } catch (const nlohmann::json::parse_error& error) {
        return "the settings file " + file.string() + " is not valid JSON (at byte " +
               std::to_string(error.byte) + ")";
    } catch (const nlohmann::json::exception&) {
        return "the settings file " + file.string() + " holds a number too large to read";
    }
    if (!root.is_object())
        return "the settings file " + file.string() + " does not hold an object of settings records";
    return {};
}

std::string MissingRecordsNote(const std::filesystem::path& file) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(ReadText(file));
    } catch (const nlohmann::json::exception&) {
        // Stays silent, since SettingsContentProblem is the one that reports bad JSON.
        return {};
    }
    if (!root.is_object())
        return {};
    std::string missing;
    int count = 0;
    // Only the presence of a record's name at the top level counts, not what the record holds.
    MainGame::Settings::GamePlaySetting::ForEachRecord([&](const auto& record) {
        if (root.contains(record.name))
            return;
        // The separator goes before every name but the first: "A", then "A, B".
        missing.append(missing.empty() ? "" : ", ").append(record.name);
        ++count;
    });
    if (count == 0)
        return {};
    return file.string() + " leaves out " + (count == 1 ? "the record " : "the records ") + missing + ": " +
           (count == 1 ? "it keeps its" : "they keep their") +
           " built-in defaults, not the values of the shipped settings file";
}

} // namespace App
