/*
 * Runs a frame-by-frame countdown while a notice object is visible. The shooter's out-of-balls
 * event shows the notice and starts the countdown task; a refill or the board's destruction ends
 * in Hide, which stops that task. The last number written is kept in secondsShown, which Countdown
 * and Hide share.
 */
#include "game/feedback/OutOfBallsNotice.h"

#include "engine/core/Time.h"
#include "game/board/BoardStateHandlerSetting.h"
#include "game/settings/GamePlaySetting.h"

#include <cmath>
#include <string>

namespace MainGame::Feedback {

void OutOfBallsNotice::Awake() {
    OnRunningOutOfBallHandle = Engine::Handler<>::Bind(this, &OutOfBallsNotice::OnRunningOutOfBall);
    OnMoreBallsAddedHandle = Engine::Handler<int, int>([this](int, int) { Hide(); });
    OnBoardDestroyedHandle = Engine::Handler<>::Bind(this, &OutOfBallsNotice::Hide);
    if (auto* shooter = ballShooter.Get()) {
        Subscribe(shooter->OnRunningOutOfBall, OnRunningOutOfBallHandle);
        Subscribe(shooter->OnMoreBallsAdded, OnMoreBallsAddedHandle);
    }
    if (auto* board = boardStateHandler.Get())
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    if (auto* object = notice.Get())
        object->SetActive(false);
}

bool OutOfBallsNotice::Showing() const {
    const Engine::GameObject* object = notice.Get();
    return object && object->ActiveSelf();
}

void OutOfBallsNotice::OnRunningOutOfBall() {
    const auto* installer = mainSceneInstaller.Get();
    const float delay =
        installer ? installer->GamePlaySetting().BoardStateHandlerSetting().OnBoardDestroyedDelayTime()
                  : 0.0f;
    if (auto* object = notice.Get())
        object->SetActive(true);
    countdownTask = StartTask(Countdown(delay));
}

void OutOfBallsNotice::Hide() {
    StopTask(countdownTask);
    // -1 differs from every number the loop in Countdown can produce, so the next showing writes
    // its first number even if it equals the last one.
    secondsShown = -1;
    if (auto* object = notice.Get())
        object->SetActive(false);
}

Engine::Task OutOfBallsNotice::Countdown(float seconds) {
    float left = seconds;
    while (left > 0.0f) {
        // Rounding up keeps a started second on screen: a delay of 2.5 shows 3 at once, 2 from 2.0
        // left and 1 from 1.0 left, and 0 only after the loop.
        const int whole = static_cast<int>(std::ceil(left));
        if (whole != secondsShown) {
            secondsShown = whole;
            if (auto* text = secondsText.Get())
                text->SetText(std::to_string(whole));
        }
        co_await Engine::NextFrame();
        left -= Engine::Time::DeltaTime();
    }
    secondsShown = 0;
    if (auto* text = secondsText.Get())
        text->SetText("0");
}

} // namespace MainGame::Feedback
