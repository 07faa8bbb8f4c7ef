#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Setting {

const Setting::GamePlaySetting& MainSceneInstaller::GamePlaySetting() const {
    static const Setting::GamePlaySetting defaults = [] {
        Setting::GamePlaySetting asset;
        asset.Validate();
        return asset;
    }();
    return gamePlaySetting ? *gamePlaySetting : defaults;
}

} // namespace MainGame::Setting
