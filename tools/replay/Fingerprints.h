#pragma once
// The fingerprint of its settings a replay carries, so that playing it back can tell whether it would play
// the same here (the game's side of that is its SimulationVersion).

#include <filesystem>
#include <string>

namespace Tools::Replay {

/// 16 hexadecimal digits of an FNV-1a hash of the file's bytes; "0" when it cannot be read.
std::string SettingsHash(const std::filesystem::path& file);

} // namespace Tools::Replay
