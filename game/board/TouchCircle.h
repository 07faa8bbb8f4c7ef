#pragma once
// TouchCircle: marks on the screen overlay the point where a drag began. Shown at the start of a drag at
// the screen point of the drag's start as the main camera sees it, hidden when the drag ends; it does not
// follow the finger. The circle's tint is a field of the component.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/input/PlayerInputHandler.h"

namespace MainGame::Board {

class TouchCircle : public Engine::Component {
    ENGINE_COMPONENT(TouchCircle)
public:
    // Authored.
    /// The circle picture on the screen overlay.
    Engine::Ref<Engine::Image> touchCircle;
    Engine::Color shootableColor = Engine::Color::White();
    Engine::Ref<Input::PlayerInputHandler> playerInputHandler;

    void Awake() override;

protected:
    /// Shows the circle at the screen point of `touchPosition`.
    virtual void ShowTouchCircle(Engine::Vector3 touchPosition);

private:
    void ChangeTouchCircleColor(Engine::Vector3 start, Engine::Vector3 current);
    void HideTouchCircle(Engine::Vector3 start, Engine::Vector3 end);

    Engine::Handler<Engine::Vector3> ShowTouchCircleHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> ChangeTouchCircleColorHandle;
    Engine::Handler<Engine::Vector3, Engine::Vector3> HideTouchCircleHandle;
};

} // namespace MainGame::Board
