#include "game/feedback/HapticFeedback.h"

#include "engine/app/Application.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"

#include <algorithm>

namespace MainGame::Feedback {

void HapticFeedback::Buzz(int milliseconds) {
    if (!Framework::MenuSettings::Vibrates())
        return;
    if (Engine::Application* application = Engine::Application::Current())
        application->Haptics().Vibrate(milliseconds);
}

void HapticFeedback::OnEnable() {
    if (!OnABallDestroyedHandle) {
        OnABallDestroyedHandle =
            Engine::Handler<Balls::Ball&>([this](Balls::Ball&) { QueueBuzz(MergeMilliseconds); });
        OnABallExplodeHandle =
            Engine::Handler<Balls::Ball&>([this](Balls::Ball&) { QueueBuzz(ExplosionMilliseconds); });
        OnBoardCreatedHandle = Engine::Handler<>([this] { boardInPlay = true; });
        OnBoardDestroyedHandle = Engine::Handler<>([this] { boardInPlay = false; });
    }
    SubscribeWhileEnabled(Balls::BallMovement::OnABallDestroyed, OnABallDestroyedHandle);
    SubscribeWhileEnabled(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
    if (auto* board = boardStateHandler.Get()) {
        SubscribeWhileEnabled(board->OnBoardCreated, OnBoardCreatedHandle);
        SubscribeWhileEnabled(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    }
    // Updated only while a buzz is due.
    SetUpdating(pendingMilliseconds > 0);
}

void HapticFeedback::QueueBuzz(int milliseconds) {
    pendingMilliseconds = std::max(pendingMilliseconds, milliseconds);
    SetUpdating(true);
}

void HapticFeedback::OnDisable() {
    boardInPlay = false;
    pendingMilliseconds = 0;
}

void HapticFeedback::Update() {
    // Decided here rather than in the ball events: the board's clearing starts inside the same call that
    // says the board is gone, and its first ball may leave before this component hears of it.
    // Off after a frame with nothing due rather than after each buzz: balls often fuse in frames in a
    // row, and turning on and off costs more than this Update.
    if (pendingMilliseconds == 0) {
        SetUpdating(false);
        return;
    }
    if (boardInPlay)
        Buzz(pendingMilliseconds);
    pendingMilliseconds = 0;
}

} // namespace MainGame::Feedback
