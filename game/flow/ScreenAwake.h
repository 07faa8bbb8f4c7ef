#pragma once
// ScreenAwake: asks the platform to keep the screen on while a game is in play (Application::
// SetKeepScreenAwake): from the board's creation to its destruction, and not while game time is held (the
// player's pause, a dialog, the application away). Checked every frame; the request ends with the component.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/board/BoardStateHandler.h"

namespace MainGame::Flow {

class ScreenAwake : public Engine::Component {
    ENGINE_COMPONENT(ScreenAwake)
public:
    /// Authored: the board whose play keeps the screen on.
    Engine::Ref<Board::BoardStateHandler> boardStateHandler;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool boardInPlay = false;
    Engine::Handler<> OnBoardCreatedHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
};

} // namespace MainGame::Flow
