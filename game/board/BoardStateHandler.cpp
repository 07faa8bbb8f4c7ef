/*
 * Turns shooter and game-state events into the board's created and destroyed events and, at the
 * end, into the game over. Awake binds the handlers and subscribes them, and everything after that
 * is driven by events. Running out of balls starts GameOverSequence, and OnMoreBallsAdded uses the
 * stored task handle together with boardDestroyedRaised to decide whether that sequence may still
 * be stopped.
 */
#include "game/board/BoardStateHandler.h"

#include "game/board/BallShooter.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "game/settings/GamePlaySetting.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Board {

void BoardStateHandler::Awake() {
    ballShooter = GetComponent<Board::BallShooter>();
    OnRunningOutOfAmmoHandle = Engine::Handler<>::Bind(this, &BoardStateHandler::OnRunningOutOfAmmo);
    OnMoreBallsAddedHandle = Engine::Handler<int, int>::Bind(this, &BoardStateHandler::OnMoreBallsAdded);
    OnGameStateChangedHandle =
        Engine::Handler<Flow::GameState, Flow::GameState>::Bind(this, &BoardStateHandler::OnGameStateChanged);
    if (auto* shooter = ballShooter) {
        Subscribe(shooter->OnRunningOutOfBall, OnRunningOutOfAmmoHandle);
        Subscribe(shooter->OnMoreBallsAdded, OnMoreBallsAddedHandle);
    }
    Subscribe(Flow::GameManager::GameStateChanged, OnGameStateChangedHandle);
}

const BoardStateHandler::Setting& BoardStateHandler::CurrentSetting() const {
    return mainSceneInstaller->GamePlaySetting().BoardStateHandlerSetting();
}

void BoardStateHandler::OnGameStateChanged(Flow::GameState newState, Flow::GameState /*oldState*/) {
    if (newState == Flow::GameState::Playing)
        OnBoardCreated.Raise();
}

void BoardStateHandler::OnRunningOutOfAmmo() {
    gameOverTask = StartTask(GameOverSequence());
}

void BoardStateHandler::OnMoreBallsAdded(int /*paramOne*/, int /*paramTwo*/) {
    // Past the board's destruction the game is ending whatever arrives: stopping the task then would leave
    // the game without a board, without input and without a game over.
    if (gameOverTask && !boardDestroyedRaised)
        StopTask(gameOverTask);
}

// With the default waits of 5 and 1 seconds the game ends 6 seconds after the balls run out: a
// refill at 3 seconds cancels it, one at 5.5 does not.
Engine::Task BoardStateHandler::GameOverSequence() {
    // A value left true by an earlier run would make OnMoreBallsAdded refuse to cancel this one.
    boardDestroyedRaised = false;
    co_await Engine::Seconds(CurrentSetting().OnBoardDestroyedDelayTime());
    boardDestroyedRaised = true;
    OnBoardDestroyed.Raise();
    co_await Engine::Seconds(CurrentSetting().GameOverDelayTime());
    Flow::GameManager::OnGameOver.Raise();
}

} // namespace MainGame::Board
