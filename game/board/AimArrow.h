#pragma once
// AimArrow: shows, while a drag lasts, an arrow along the direction in which the ball will fly. It is
// shown when a drag starts, turned on every drag movement and hidden, with its authored rotation restored,
// when the drag ends. It follows the drag events only and does not ask the shooter whether a shot would be
// accepted.
//
// The arrow is a flat picture drawn in its object's x-y plane pointing along +y; the poses lay it on the
// board: Euler (90, 0, angle + AngleOffset) for a pull backwards (the aiming pose), and (90, 0, -90) or
// (90, 0, 90) for a pull ahead of the press, which the shooter fires sideways (the sideways pose).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/AimArrowSetting.h"
#include "game/input/PlayerInputHandler.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Board {

class AimArrow : public Engine::Component {
    ENGINE_COMPONENT(AimArrow)
public:
    using Setting = AimArrowSetting;

    // Authored references.
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;
    /// The arrow's picture, which is tinted.
    Engine::Ref<Engine::MeshRenderer> arrowImage;
    /// The arrow's object, which is shown, hidden and turned.
    Engine::Ref<Engine::Transform> aimArrow;
    Engine::Ref<Input::PlayerInputHandler> playerInputHandler;

    /// The arrow's world rotation as placed in the scene.
    Engine::Quaternion OriginalRotation() const { return originalRotation; }
    /// Whether the arrow shows the sideways pose.
    bool DisableColorFlag() const { return disableColorFlag; }

    void Awake() override;

private:
    void OnStartDragging(Engine::Vector3 start);
    void OnDragging(Engine::Vector3 start, Engine::Vector3 current);
    void OnEndDragging(Engine::Vector3 start, Engine::Vector3 end);
    void Rotate(const Engine::Vector3& start, const Engine::Vector3& current);
    void Enable(const Engine::Vector3& start, const Engine::Vector3& current);
    void Disable(const Engine::Vector3& start, const Engine::Vector3& current);
    const Setting& CurrentSetting() const;

    Engine::Quaternion originalRotation = Engine::Math::Identity;
    bool disableColorFlag = false;
    Engine::Handler<Engine::Vector3> OnStartDraggingHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> OnDraggingHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> OnEndDraggingHandle;
};

} // namespace MainGame::Board
