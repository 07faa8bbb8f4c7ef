#pragma once
// GamePlaySettingFile: loads the settings asset from its JSON file (assets/gameplay.json).
//
// The file is one object whose names are the asset's records (ballSetting, ballsSpawnerSetting, …); each
// record is an object whose names are the record's values (explosiveLimit, moveTime, …). Loading never stops
// the game:
// - a missing file gives every record its defaults (one warning);
// - a file that is not JSON, or not an object, gives every record its defaults (one error naming the file and
//   where it went wrong); so does a file larger than MaxFileBytes ("too large") or nested deeper than
//   MaxNesting ("nested too deeply"), which is refused before it is parsed, since a parser's memory grows
//   with both;
// - a value the file leaves out keeps its default; a value of the wrong type or out of its range, an unknown
//   record name and an unknown value name each write one warning (file, where, what), and what could not be
//   read keeps its default.
// The asset's validation (GamePlaySetting::Validate) runs on every load.

#include "game/settings/GamePlaySetting.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace MainGame::Settings {

class GamePlaySettingFile {
public:
    /// The largest settings file read: the shipped one is a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 4u << 20;
    /// The deepest nesting of arrays and objects read: the shipped file nests four levels.
    static constexpr int MaxNesting = 32;

    /// Reads and validates the asset from `file`.
    static std::shared_ptr<GamePlaySetting> Load(const std::filesystem::path& file);
    /// Reads and validates the asset from JSON `text`; `fileName` names it in messages.
    static std::shared_ptr<GamePlaySetting> Parse(std::string_view text, const std::string& fileName);
};

} // namespace MainGame::Settings
