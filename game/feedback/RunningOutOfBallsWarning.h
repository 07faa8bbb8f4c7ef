#pragma once
// RunningOutOfBallsWarning: "Only 3 balls left!!" while the shooter holds between 1 and warningRange balls
// after the one in the barrel (the ball counter's number, from the shooter's shot and refill events);
// hidden at 0 and above the range. Creation leaves the authored visibility alone until the first event.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/board/BallShooter.h"

namespace MainGame::Feedback {

class RunningOutOfBallsWarning : public Engine::Component {
    ENGINE_COMPONENT(RunningOutOfBallsWarning)
public:
    /// Authored references and values.
    Engine::Ref<Board::BallShooter> ballShooter;
    Engine::Ref<Engine::Text> warningDisplayText;
    /// The largest remaining count that still shows the warning (authored from 1 to 10).
    int warningRange = 5;

    /// Shows the warning for 1 … warningRange balls, hides it otherwise.
    void UpdateWarningDisplay(int remainedBall);

    /// Subscribes both handlers to the shooter.
    void Awake() override;
    /// Removes them.

private:
    Engine::Handler<Balls::Ball&, int> OnABallWasShotHandle;
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
};

} // namespace MainGame::Feedback
