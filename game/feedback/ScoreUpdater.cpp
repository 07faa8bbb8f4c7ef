#include "game/feedback/ScoreUpdater.h"

#include "framework/ScoreKeeper.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"

namespace MainGame::Feedback {

void ScoreUpdater::Awake() {
    OnABallDestroyedHandle =
        Engine::Handler<Balls::Ball&>([this](Balls::Ball& ball) { UpdateScore(ball.CurrentScore()); });
    OnABallExplodeHandle =
        Engine::Handler<Balls::Ball&>([this](Balls::Ball& ball) { UpdateScore(ball.CurrentScore()); });
    Balls::BallMovement::OnABallDestroyed.Add(OnABallDestroyedHandle);
    Balls::BallMovement::OnABallExplode.Add(OnABallExplodeHandle);
}

void ScoreUpdater::OnDestroy() {
    Balls::BallMovement::OnABallDestroyed.Remove(OnABallDestroyedHandle);
    Balls::BallMovement::OnABallExplode.Remove(OnABallExplodeHandle);
}

void ScoreUpdater::UpdateScore(int amount) {
    if (Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance())
        keeper->Add(amount);
}

} // namespace MainGame::Feedback
