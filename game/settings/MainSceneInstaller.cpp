/*
 * Returns the asset that was set, or else a validated asset of defaults, built once on the first
 * call.
 */
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Settings {

const Settings::GamePlaySetting& MainSceneInstaller::GamePlaySetting() const {
    static const Settings::GamePlaySetting defaults = [] {
        Settings::GamePlaySetting asset;
        asset.Validate();
        return asset;
    }();
    return gamePlaySetting ? *gamePlaySetting : defaults;
}

} // namespace MainGame::Settings
