#pragma once
// ScoreUpdater: every ball that leaves the board adds its current score to the score keeper, whether it
// was absorbed, destroyed, cleared with the board or exploded.
//
// The handlers run inside the raise of BallMovement::OnABallDestroyed / OnABallExplode, while the ball is
// still intact. Without a score keeper the scores are dropped silently.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace MainGame::Balls {
class Ball;
}

namespace MainGame::Feedback {

class ScoreUpdater : public Engine::Component {
    ENGINE_COMPONENT(ScoreUpdater)
public:
    /// Adds `amount` to the score keeper's current score, if there is a score keeper.
    void UpdateScore(int amount);

    /// Makes and subscribes both handlers.
    void Awake() override;
    /// Removes exactly those handlers.

private:
    Engine::Handler<Balls::Ball&> OnABallDestroyedHandle;
    Engine::Handler<Balls::Ball&> OnABallExplodeHandle;
};

} // namespace MainGame::Feedback
