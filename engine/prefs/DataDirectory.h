#pragma once
// The data directory: where a player's profile (the preference file and its lock) lives. It is private to
// the player, so the directories made for it are readable and writable by the owner only.

#include <filesystem>
#include <string>

namespace Engine {

/// Makes `directory` and any missing parents with mode 0700 (existing ones are left as they are). Returns
/// an empty string on success, otherwise why not ("permission denied", "not a directory", …).
std::string CreateDataDirectory(const std::filesystem::path& directory);

/// strerror(error) with a lower-case first letter, to read well after a colon ("permission denied").
std::string ErrorText(int error);

} // namespace Engine
