/*
 * Forwards the score of a leaving ball to the shared score keeper. Both ball events take the same
 * UpdateScore path, and the score is read from the ball when the event fires.
 */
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
    Subscribe(Balls::BallMovement::OnABallDestroyed, OnABallDestroyedHandle);
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
}

void ScoreUpdater::UpdateScore(int amount) {
    // Looked up on each call, so a keeper that appears after Awake still receives scores.
    if (Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance())
        keeper->Add(amount);
}

} // namespace MainGame::Feedback
