/*
 * Turns an empty path into the build's own gameplay.json and leaves the reading to
 * GamePlaySettingFile, whose result is passed on unchanged.
 */
#include "content/settings/GamePlayAsset.h"

#include "game/settings/GamePlaySettingFile.h"

namespace Content {

std::filesystem::path GamePlayAsset::DefaultPath() {
    return std::filesystem::path(SLINGMERGE_ASSET_DIR) / "gameplay.json";
}

std::shared_ptr<MainGame::Settings::GamePlaySetting> GamePlayAsset::Load(const std::filesystem::path& file) {
    return MainGame::Settings::GamePlaySettingFile::Load(file.empty() ? DefaultPath() : file);
}

} // namespace Content
