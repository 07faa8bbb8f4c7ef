#pragma once
// MainSceneInstaller: hands the settings asset to the components of the scene. Every component with tuning
// values keeps a reference to the installer (its `mainSceneInstaller` field, set by the scene builder) and
// reads its own record through GamePlaySetting(), once when created or at every use: both see the same
// record instance.

#include "engine/core/Component.h"
#include "game/settings/GamePlaySetting.h"

#include <memory>

namespace MainGame::Settings {

class MainSceneInstaller : public Engine::Component {
    ENGINE_COMPONENT(MainSceneInstaller)
public:
    /// The settings asset. Until the builder sets one, an asset with every default is handed out.
    const Settings::GamePlaySetting& GamePlaySetting() const;
    /// Set by the scene builder; the asset is shared with other scenes and outlives this component.
    void SetGamePlaySetting(std::shared_ptr<const Settings::GamePlaySetting> asset) {
        gamePlaySetting = std::move(asset);
    }

private:
    std::shared_ptr<const Settings::GamePlaySetting> gamePlaySetting;
};

} // namespace MainGame::Settings
