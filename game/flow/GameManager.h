#pragma once
// GameManager: the spine of a game. It owns the current GameState, announces every change, starts and ends a
// run, counts finished games and restarts the game by reloading the scene.
//
// Driven by the menu layer (StartGame from the play button, GameOver, RestartGame(0.2) from the restart
// button, GameCount, GameStateChanged) and by the board state (raises OnGameOver when the shooter has run
// dry; listens to GameStateChanged and lays out a board on Playing).
//
// Contract:
// - GameStateChanged (new, old) is raised only on a real change, synchronously inside the state setter, in
//   subscription order; a listener reading GameState() sees the new state.
// - Instance, GameCount, OnGameOver, GameStateChanged and the pending-restart flag are process-wide and
//   survive scene reloads; GameCount is not persisted (the score keeper keeps the player's own count of
//   games).
// - A new manager destroys the previous live manager's whole scene object at once and becomes Instance.
// - While enabled, the manager's GameOver() is the first handler of OnGameOver, followed by the PlayerDied
//   handlers that existed when it was enabled.
// - It needs the framework's SoundManager and ScoreKeeper in the scene (reached through their Instance()).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/flow/PlayerController.h"

namespace MainGame::Flow {

class GameManager : public Engine::Component {
    ENGINE_COMPONENT(GameManager)
public:
    /// The live game manager, or nullptr.
    static GameManager* Instance() { return instance; }
    /// Finished games in this process; only GameOver() changes it.
    static int GameCount() { return gameCount; }
    /// Back to a fresh process: no game counted, no restart pending, no handlers on the static events, no
    /// instance (see game/flow/ProcessState.h; only while no scene runs).
    static void ResetProcessState() {
        instance = nullptr;
        isRestart = false;
        gameCount = 0;
        GameStateChanged.Clear();
        OnGameOver.Clear();
    }
    /// Raised with (newState, oldState) after every real change of state.
    static inline Engine::Event<Flow::GameState, Flow::GameState> GameStateChanged;
    /// Raising it ends the run; anyone may add to it or raise it.
    static inline Engine::Event<> OnGameOver;

    // Authored.
    /// Frame-rate cap applied before the first frame; -1 leaves the platform's rate.
    int targetFrameRate = 30;
    /// The player object that HidePlayer / ShowPlayer switch; may be empty.
    Engine::Ref<PlayerController> playerController;

    Flow::GameState GameState() const { return gameState; }

    /// Enters Prepare; with a restart pending, clears it and goes straight on to StartGame().
    void PrepareGame();
    /// Enters Playing and starts the background music (if configured).
    void StartGame();
    /// Stops the music, plays the game-over sound, enters GameOver and counts the game.
    void GameOver();
    /// Marks a restart and reloads the current scene after `delay` scaled seconds.
    void RestartGame(float delay);
    void HidePlayer();
    void ShowPlayer();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetGameState(Flow::GameState value);
    Engine::Task CRRestartGame(float delay);

    static inline GameManager* instance = nullptr;
    static inline bool isRestart = false;
    static inline int gameCount = 0;

    Flow::GameState gameState = Flow::GameState::Prepare;
    Engine::Handler<> OnGameOverHandle;
    Engine::TaskHandle restartTask;
};

} // namespace MainGame::Flow
