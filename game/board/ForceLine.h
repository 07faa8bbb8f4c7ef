#pragma once
// ForceLine: shows, while a drag lasts, a line whose length follows the drag within MinSizeClamp and
// MaxSizeClamp (world units). Only the line object's local scale changes: y follows the drag, x keeps the
// authored y/x proportion, z stays as authored. Its orientation is scene content (the game's line rides on
// the aim arrow). The size limits are independent of the shot's force limits.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/board/ForceLineSetting.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Board {

class ForceLine : public Engine::Component {
    ENGINE_COMPONENT(ForceLine)
public:
    using Setting = ForceLineSetting;

    // Authored references.
    Engine::Ref<Input::PlayerInputHandler> playerInputHandler;
    /// The line's object, which is shown, hidden and scaled.
    Engine::Ref<Engine::Transform> forceLineScaleObject;
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;

    /// The local scale shown at the start of a drag.
    Engine::Vector3 MinScale() const { return minScale; }
    /// Local scale y / x of the line object as placed in the scene.
    float ScaleXYRate() const { return scaleXYRate; }

    void Awake() override;

private:
    void EnableForceLine(Engine::Vector3 start);
    void ScaleForceLine(Engine::Vector3 start, Engine::Vector3 current);
    void DisableForceLine(Engine::Vector3 start, Engine::Vector3 end);
    const Setting& CurrentSetting() const;

    Engine::Vector3 minScale{0.0f};
    float scaleXYRate = 1.0f;
    Engine::Handler<Engine::Vector3> EnableForceLineHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> ScaleForceLineHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> DisableForceLineHandle;
};

} // namespace MainGame::Board
