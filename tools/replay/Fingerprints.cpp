/*
 * Hashes the bytes of a settings file into a short text for replays to carry. Both file functions
 * read through ReadRegularFile under the same size cap and hand the text to ContentHash, so they
 * agree on the same bytes. They differ only when the read does not succeed.
 */
#include "tools/replay/Fingerprints.h"

#include "tools/replay/RegularFile.h"

#include <cstdio>

namespace Tools::Replay {

std::string ContentHash(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // Through unsigned char a byte such as 0x80 changes only the low eight bits; a signed char
        // would be sign-extended and flip the upper ones too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string SettingsHash(const std::filesystem::path& file) {
    const FileReading reading = ReadRegularFile(file, MaxSettingsBytes);
    // Real hashes have 16 digits, so this one-digit text never equals one.
    return reading.status == FileReading::Status::Read ? ContentHash(reading.text) : "0";
}

std::optional<std::string> CheckedSettingsHash(const std::filesystem::path& file, std::string& problem) {
    const FileReading reading = ReadRegularFile(file, MaxSettingsBytes);
    switch (reading.status) {
    case FileReading::Status::Read:
        return ContentHash(reading.text);
    case FileReading::Status::Missing:
        problem = "no settings file at " + file.string();
        break;
    case FileReading::Status::NotRegular:
        problem = "the settings file " + file.string() + " is not a regular file";
        break;
    case FileReading::Status::TooLarge:
        problem = "the settings file " + file.string() + " is too large (the game reads at most " +
                  std::to_string(MaxSettingsBytes >> 20) + " MB)";
        break;
    case FileReading::Status::Unreadable:
        problem = "cannot read the settings file " + file.string() + ": " + reading.reason;
        break;
    }
    return std::nullopt;
}

} // namespace Tools::Replay
