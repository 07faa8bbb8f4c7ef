#pragma once
// The fingerprint of its settings a replay carries, so that playing it back can tell whether it would play
// the same here (the game's side of that is its SimulationVersion).

#include "game/settings/GamePlaySettingFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Tools::Replay {

/// The largest settings file hashed: the one the settings reader accepts.
inline constexpr std::uintmax_t MaxSettingsBytes = MainGame::Settings::GamePlaySettingFile::MaxFileBytes;

/// 16 hexadecimal digits of an FNV-1a hash of the file's bytes; "0" when it cannot be read (missing, not a
/// regular file, larger than MaxSettingsBytes). Never blocks on a FIFO or reads a device.
std::string SettingsHash(const std::filesystem::path& file);

/// The same hash of `bytes` themselves (what SettingsHash gives a file that holds them).
std::string ContentHash(const std::string& bytes);

/// SettingsHash() of a settings file that must be there: nothing when `file` is missing, not a regular file,
/// larger than MaxSettingsBytes or unreadable, with `problem` the line that names the file and says which.
std::optional<std::string> CheckedSettingsHash(const std::filesystem::path& file, std::string& problem);

} // namespace Tools::Replay
