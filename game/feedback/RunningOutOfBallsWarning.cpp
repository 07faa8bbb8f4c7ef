/*
 * Switches a warning text on or off from the ball count carried by the shooter's events. Both
 * handlers feed UpdateWarningDisplay, so a shot can bring the warning up and a refill can take it
 * down, with no state kept between calls.
 */
#include "game/feedback/RunningOutOfBallsWarning.h"

#include "game/board/BallShooter.h"

#include <string>

namespace MainGame::Feedback {

void RunningOutOfBallsWarning::Awake() {
    OnABallWasShotHandle = Engine::Handler<Balls::Ball&, int>(
        [this](Balls::Ball&, int remained) { UpdateWarningDisplay(remained); });
    OnMoreBallsAddedHandle =
        Engine::Handler<int, int>([this](int remained, int) { UpdateWarningDisplay(remained); });
    if (auto* shooter = ballShooter.Get()) {
        Subscribe(shooter->OnABallWasShot, OnABallWasShotHandle);
        Subscribe(shooter->OnMoreBallsAdded, OnMoreBallsAddedHandle);
    }
}

void RunningOutOfBallsWarning::UpdateWarningDisplay(int remainedBall) {
    Engine::Text* text = warningDisplayText.Get();
    if (!text)
        return;
    // With a range of 5, a count of 5 shows the text while 6 and 0 hide it.
    if (remainedBall >= 1 && remainedBall <= warningRange) {
        text->GetGameObject().SetActive(true);
        text->SetText("Only " + std::to_string(remainedBall) +
                      (remainedBall == 1 ? " ball left!!" : " balls left!!"));
    } else {
        text->GetGameObject().SetActive(false);
    }
}

} // namespace MainGame::Feedback
