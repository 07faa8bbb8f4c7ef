#pragma once
// GamePlayAsset: where the shipped settings asset lives and how a run loads it.

#include "game/settings/GamePlaySetting.h"

#include <filesystem>
#include <memory>

namespace Content {

class GamePlayAsset {
public:
    /// assets/gameplay.json of the source tree this build came from.
    static std::filesystem::path DefaultPath();
    /// Loads (and validates) the asset from `file`, or from DefaultPath() when `file` is empty. Never fails:
    /// what cannot be read keeps its defaults (see GamePlaySettingFile).
    static std::shared_ptr<MainGame::Settings::GamePlaySetting> Load(const std::filesystem::path& file = {});
};

} // namespace Content
