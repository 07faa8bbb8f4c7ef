#include "game/flow/ScreenAwake.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

namespace MainGame::Flow {

void ScreenAwake::OnEnable() {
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
    if (Engine::Application* application = Engine::Application::Current())
        application->SetKeepScreenAwake(false);
}

void ScreenAwake::Update() {
    if (Engine::Application* application = Engine::Application::Current())
        application->SetKeepScreenAwake(boardInPlay && Engine::Time::TimeScale() > 0.0f);
}

} // namespace MainGame::Flow
