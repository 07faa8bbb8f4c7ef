#pragma once
// Fingerprints a replay carries, so that playing it back can tell whether it would play the same here.

#include <filesystem>
#include <string>

namespace Tools::Replay {

/// 16 hexadecimal digits that change whenever the game's behaviour may: a hash of the sources of the
/// engine, framework, game and content, of the shipped assets, of the compiler and of the build type (made
/// at build time). Two builds with the same fingerprint play a replay the same.
std::string BuildFingerprint();

/// 16 hexadecimal digits of an FNV-1a hash of the file's bytes; "0" when it cannot be read.
std::string SettingsHash(const std::filesystem::path& file);

} // namespace Tools::Replay
