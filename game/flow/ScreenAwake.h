#pragma once
// ScreenAwake: asks the platform to keep the screen on while a game is in play (Application::
// KeepScreenAwake): from the board's creation to its destruction, and not while game time is held (the
// player's pause, a dialog, the application away). It answers whenever the platform asks, while enabled;
// the request ends with the component.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/BoardStateHandler.h"

namespace Engine {
class Application;
}

namespace MainGame::Flow {

class ScreenAwake : public Engine::Component {
    ENGINE_COMPONENT(ScreenAwake)
public:
    /// Authored: the board whose play keeps the screen on.
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool boardInPlay = false;
    Engine::Application* answering = nullptr; ///< the application it answers while enabled
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Flow
