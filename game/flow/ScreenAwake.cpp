/*
 * Answers the application's keep-awake question with yes only while a board is in play and the
 * time scale is above zero.
 */
#include "game/flow/ScreenAwake.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

namespace MainGame::Flow {

void ScreenAwake::OnEnable() {
    // Kept so that OnDisable withdraws the answer from the same application; the answer captures
    // this component and must not outlive it.
    if ((answering = Engine::Application::Current()))
        answering->KeepScreenAwakeQuestion().Answer(
            this, [this] { return boardInPlay && Engine::Time::TimeScale() > 0.0f; });
    // The handlers are made on the first enable and reused later.
    if (!OnBoardCreatedHandle) {
        OnBoardCreatedHandle = Engine::Handler<>([this] { boardInPlay = true; });
        OnBoardDestroyedHandle = Engine::Handler<>([this] { boardInPlay = false; });
    }
    if (auto* board = boardStateHandler.Get()) {
        SubscribeWhileEnabled(board->OnBoardCreated, OnBoardCreatedHandle);
        SubscribeWhileEnabled(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
}

void ScreenAwake::OnDisable() {
    boardInPlay = false;
    if (answering)
        answering->KeepScreenAwakeQuestion().Withdraw(this);
    answering = nullptr;
}

} // namespace MainGame::Flow
