#pragma once
// BoardStateHandler: marks the two ends of a board's life and turns running out of ammunition into the end
// of the game. It sits on the board object with the shooter, the spawner and the coin spawner.
//
// - OnBoardCreated is raised on every change of the game state into Playing (once per game).
// - When the shooter runs out of balls, a game-over task waits OnBoardDestroyedDelayTime scaled seconds
//   (for the last ball to come to rest), raises OnBoardDestroyed, waits GameOverDelayTime more (for the
//   effects) and raises GameManager::OnGameOver.
// - More balls arriving during the first wait cancel the sequence and the game goes on. Once the board has
//   been destroyed a refill no longer stops it: the board is gone and input is closed, so the game ends.
//
// Handlers run inside the raising call; the task advances once per frame on scaled time.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/board/BoardStateHandlerSetting.h"
#include "game/flow/GameState.h"
#include "game/settings/MainSceneInstaller.h"

namespace MainGame::Board {
class BallShooter;
}

namespace MainGame::Board {

class BoardStateHandler : public Engine::Component {
    ENGINE_COMPONENT(BoardStateHandler)
public:
    using Setting = BoardStateHandlerSetting;

    /// Authored: gives the settings asset.
    Engine::Ref<MainGame::Settings::MainSceneInstaller> mainSceneInstaller;

    /// The game entered Playing: lay out the board, load the shooter, open input.
    Engine::Event<> OnBoardCreated;
    /// The game-over sequence destroyed the board: clear it, close input.
    Engine::Event<> OnBoardDestroyed;

    /// Whether a game-over sequence is under way (started and neither finished nor cancelled).
    bool IsGameOverPending() const { return gameOverTask.IsRunning(); }
    /// Whether this board has been destroyed: true from just before OnBoardDestroyed is raised (its handlers,
    /// and every ball they remove, already see it).
    bool BoardDestroyed() const { return boardDestroyedRaised; }

    void Awake() override;

private:
    void OnGameStateChanged(Flow::GameState newState, Flow::GameState oldState);
    void OnRunningOutOfAmmo();
    void OnMoreBallsAdded(int paramOne, int paramTwo);
    Engine::Task GameOverSequence();
    const Setting& CurrentSetting() const;

    // The shooter on this object lives exactly as long as this component.
    Board::BallShooter* ballShooter = nullptr;
    Engine::TaskHandle gameOverTask;
    bool boardDestroyedRaised = false;
    Engine::Handler<> OnRunningOutOfAmmoHandle;
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
    Engine::Handler<Flow::GameState, Flow::GameState> OnGameStateChangedHandle;
};

} // namespace MainGame::Board
