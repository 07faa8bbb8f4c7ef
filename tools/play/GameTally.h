#pragma once
// GameTally: follows the games of a run, whoever plays them (a finger, a demo player, a replay) and whatever
// runs the frames (a headless session, a window), through the game's own events. A game begins when the
// game manager enters Playing from Prepare and ends when it enters GameOver; in between it counts the
// shooter's shots, the balls that explode and the coins the wallet gains, and for the balancing report the
// merges, the coins spawned and collected, the shooter's refills by source, what grey balls hit, the balls
// on the board at every shot and what the last shot did. It only listens: a tallied game plays as one that
// is not.
//
// The handlers are on process-wide events (and on the shooter of the game under way) and stay for the
// tally's life, across scene reloads. Poll() is called between frames or from a component's Update; the
// record of a finished game is handed out once, after the board has been cleared (every cleared ball adds
// to the score), however long the clear takes: its score is the game's final score. Only one tally should
// follow a run at a time.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "tools/play/GameRecord.h"

#include <optional>
#include <vector>

namespace Framework {
class CoinWallet;
}
namespace MainGame::Balls {
class Ball;
}
namespace MainGame::Coins {
class CoinSpawner;
}
namespace MainGame::Board {
class BallShooter;
class BallsSpawner;
class BoardStateHandler;
} // namespace MainGame::Board

namespace Tools::Play {

class GameTally {
public:
    GameTally();
    ~GameTally();
    GameTally(const GameTally&) = delete;
    GameTally& operator=(const GameTally&) = delete;

    /// The record of the game that has ended, once its board is clear; nothing otherwise.
    std::optional<GameRecord> Poll();
    /// A game has begun and not reached GameOver.
    bool InGame() const { return inGame; }
    /// Games that have begun so far.
    int GamesBegun() const { return current.game; }
    /// Ends the game under way as given up on (TimeLimit), counted as it stands.
    GameRecord Abandon();

private:
    void OnGameStateChanged(MainGame::Flow::GameState now, MainGame::Flow::GameState previous);
    void Unsubscribe();
    void ReadScore();
    GameRecord Finish();
    /// Sorts the balls that left the board since the last call: absorbed by a merge or destroyed by grey.
    void SettleFrame();
    /// Balls on the board of the game under way.
    int BoardBalls() const;
    int CoinsSpawned() const;
    void EndGame(GameEndCause cause);

    struct Departure {
        int instance = 0;
        int score = 0;
    };

    GameRecord current;
    bool inGame = false;
    bool ended = false;
    bool hadSpawner = false;
    bool boardDestroyed = false; ///< the board state cleared the board: the shooter ran dry for good
    int coinsBefore = 0;
    double startedAt = 0.0;
    double endedAt = 0.0;
    Engine::Ref<MainGame::Board::BallShooter> shooter;
    Engine::Ref<MainGame::Board::BoardStateHandler> boardState;
    Engine::Ref<MainGame::Board::BallsSpawner> spawner; ///< the game's, kept until its record is handed out
    Engine::Ref<MainGame::Coins::CoinSpawner> coinSpawner;
    Engine::Ref<Framework::CoinWallet> wallet;
    int coinsSpawnedBefore = 0;
    int pendingRefill = 0;           ///< the last refill, until a coin pickup claims it
    int unclaimedRefill = 0;         ///< earlier refills of the frame that no coin claimed
    int explosionsThisFrame = 0;     ///< an unclaimed refill in a frame with an explosion is the explosion's
    std::vector<Departure> departed; ///< coloured balls that died in play this frame
    std::vector<int> absorbed;       ///< balls merged into another this frame
    int sinceShotMerges = 0, sinceShotExplosions = 0, sinceShotGreyHits = 0;
    Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState> GameStateChangedHandle;
    Engine::Handler<MainGame::Balls::Ball&> OnABallExplodeHandle;
    Engine::Handler<MainGame::Balls::Ball&, int> OnABallWasShotHandle;
    Engine::Handler<> OnBoardDestroyedHandle;
    Engine::Handler<MainGame::Balls::Ball&, MainGame::Balls::Ball&> OnABallFusedHandle;
    Engine::Handler<MainGame::Balls::Ball&> OnABallDestroyedHandle;
    Engine::Handler<int, int> OnMoreBallsAddedHandle;
    Engine::Handler<int, int> OnBalanceChangedHandle;
    // Declared last so they end first, while the handlers they name are still here.
    Engine::Connections subscriptions;     ///< for the tally's life
    Engine::Connections gameSubscriptions; ///< the shooter's and board's of the game under way
};

} // namespace Tools::Play
