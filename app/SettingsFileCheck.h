#pragma once
// The check of a --settings path before the game starts: a file that cannot be used stops the run with one
// clear line instead of a run on default settings the player did not ask for.

#include <filesystem>
#include <string>

namespace App {

/// Empty when `file` is a regular file this process can read; otherwise the line to show, which names the
/// file and says what is wrong in plain words ("no settings file at …", "… permission denied", "too many
/// levels of symbolic links", "file name too long", "is not a regular file", "is too large").
std::string SettingsFileProblem(const std::filesystem::path& file);

} // namespace App
