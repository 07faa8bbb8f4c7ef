/*
 * Counts up the score gained from balls that leave while the board is being cleared, then reports
 * that the count is finished. Ball events add to clearedGain, and a task started by the board's
 * destruction calls Step once per frame to move the shown number towards it. The tally closes only
 * after the number has caught up, the game is over, the board is empty and the hold time has
 * passed.
 */
#include "game/feedback/BoardClearTally.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/feedback/EffectSlots.h"
#include "game/flow/GameManager.h"

#include <algorithm>
#include <string>

namespace MainGame::Feedback {

void BoardClearTally::Awake() {
    OnBoardDestroyedHandle = Engine::Handler<>::Bind(this, &BoardClearTally::OnBoardDestroyed);
    OnGameOverHandle = Engine::Handler<>::Bind(this, &BoardClearTally::OnGameOver);
    OnABallDestroyedHandle = Engine::Handler<Balls::Ball&>::Bind(this, &BoardClearTally::OnBallLeft);
    OnABallExplodeHandle = Engine::Handler<Balls::Ball&>::Bind(this, &BoardClearTally::OnBallLeft);
    if (auto* board = boardStateHandler.Get())
        Subscribe(board->OnBoardDestroyed, OnBoardDestroyedHandle);
    Subscribe(MainGame::Flow::GameManager::OnGameOver, OnGameOverHandle);
    Subscribe(Balls::BallMovement::OnABallDestroyed, OnABallDestroyedHandle);
    Subscribe(Balls::BallMovement::OnABallExplode, OnABallExplodeHandle);
    if (auto* object = tally.Get())
        object->SetActive(false);
}

void BoardClearTally::OnBallLeft(Balls::Ball& ball) {
    const Board::BoardStateHandler* board = boardStateHandler.Get();
    // Balls that leave during normal play are ignored; only those lost once the board counts as
    // destroyed add to the gain.
    if (!board || !board->BoardDestroyed())
        return;
    // Added as the score keeper adds it, so the count ends where the score rose to.
    clearedGain = Engine::Math::SaturatingAdd(clearedGain, ball.CurrentScore());
}

void BoardClearTally::OnBoardDestroyed() {
    counting = true;
    gameOver = false;
    stepClock = holdClock = 0.0f;
    ShowGain(0);
    if (auto* object = tally.Get())
        object->SetActive(true);
    countTask = StartTask(Count());
}

Engine::Task BoardClearTally::Count() {
    // Skips the frame in which the board was destroyed, so its delta time does not count.
    co_await Engine::NextFrame();
    while (Step(Engine::Time::DeltaTime()))
        co_await Engine::NextFrame();
}

void BoardClearTally::OnGameOver() {
    gameOver = true;
}

bool BoardClearTally::BoardEmpty() const {
    const Board::BallsSpawner* spawner = ballsSpawner.Get();
    // Without a spawner the board counts as empty, so the tally can still finish. Entries of balls
    // that are gone, and balls already leaving, do not hold it up either.
    if (!spawner)
        return true;
    for (const auto& entry : spawner->SpawnedBalls())
        if (const Balls::Ball* ball = entry.Get(); ball && !ball->BallMovement()->IsLeaving())
            return false;
    return true;
}

void BoardClearTally::ShowGain(int value) {
    shownGain = value;
    if (Engine::Text* text = gainText.Get())
        text->SetText(Feedback::EffectSlots::Number(value, /*plus*/ true));
}

bool BoardClearTally::Step(float dt) {
    if (!counting)
        return false;
    const int gain = clearedGain;
    if (shownGain != gain) {
        stepClock += dt;
        if (stepClock >= stepTime) {
            stepClock = 0.0f;
            // The gain divided by maxSteps, rounded up and at least 1: with maxSteps at 20, a gain
            // of 45 moves by 3 and takes 15 steps. The clamp below stops it from overshooting, in
            // either direction.
            const int step = std::max(1, (std::abs(gain) + maxSteps - 1) / maxSteps);
            ShowGain(gain > shownGain ? std::min(gain, shownGain + step) : std::max(gain, shownGain - step));
        }
        // A late change of the gain restarts the hold, so the final number stays up for the full
        // time.
        holdClock = 0.0f;
        return true;
    }
    if (!gameOver || !BoardEmpty())
        return true;
    holdClock += dt;
    if (holdClock < holdTime)
        return true;
    // Counting ends and the object is hidden before the event is raised, so listeners find the
    // tally already closed.
    counting = false;
    if (auto* object = tally.Get())
        object->SetActive(false);
    OnTallyFinished.Raise();
    return false;
}

} // namespace MainGame::Feedback
