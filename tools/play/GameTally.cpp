/*
 * Builds one record per game by listening to events. Entering Playing from Prepare resets the
 * counters and connects to the objects of the current scene; the handlers then add to the record
 * as events arrive. What removed a ball or caused a refill may be unclear until the frame is over,
 * so handlers queue those facts and SettleFrame sorts them. GameOver fixes the counts, but Poll
 * holds the record back while the spawner is still destroying balls, and refreshes the score
 * meanwhile.
 */
#include "tools/play/GameTally.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/board/BoardStateHandler.h"
#include "game/coins/CoinSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it

#include <algorithm>
#include <cstdio>

namespace Tools::Play {

namespace {
int WalletBalance() {
    const Framework::CoinWallet* wallet = Framework::CoinWallet::Instance();
    return wallet ? wallet->Balance() : 0;
}
} // namespace

const char* GameEndCauseName(GameEndCause cause) {
    switch (cause) {
    case GameEndCause::Menu:
        return "menu";
    case GameEndCause::TimeLimit:
        return "time limit";
    case GameEndCause::OutOfBalls:
    default:
        return "out of balls";
    }
}

std::string GameRecord::Line() const {
    char text[256];
    // SameOutcome compares this text, so the rounding is also its tolerance: 12.341 and 12.344
    // seconds both read 12.34 and count as equal.
    std::snprintf(text, sizeof text, "game %d score %d best %d shots %d explosions %d coins %d seconds %.2f",
                  game, score, best, shots, explosions, coins, seconds);
    return text;
}

// Creates every handler once, but connects only those for process-wide events. The shooter, board
// and wallet handlers wait for OnGameStateChanged, which connects them anew for each game.
GameTally::GameTally() {
    using MainGame::Balls::Ball;
    GameStateChangedHandle = Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState>::Bind(
        this, &GameTally::OnGameStateChanged);
    OnABallExplodeHandle = Engine::Handler<Ball&>([this](Ball&) {
        if (!inGame)
            return;
        ++current.explosions;
        ++explosionsThisFrame;
        ++sinceShotExplosions;
    });
    OnABallWasShotHandle = Engine::Handler<Ball&, int>([this](Ball& ball, int) {
        if (!inGame)
            return;
        ++current.shots;
        if (ball.Type() == MainGame::Balls::BallType::Grey)
            ++current.greyShot;
        current.boardBalls.push_back(BoardBalls());
        // Whatever is counted from here on belongs to this shot, until the next one is fired.
        sinceShotMerges = sinceShotExplosions = sinceShotGreyHits = 0;
    });
    OnBoardDestroyedHandle = Engine::Handler<>([this] {
        boardDestroyed = true;
        // Counted now because the clear that follows may have emptied the board by GameOver.
        current.ballsAtEnd = BoardBalls();
    });
    OnABallFusedHandle = Engine::Handler<Ball&, Ball&>([this](Ball&, Ball& other) {
        if (!inGame || boardDestroyed)
            return;
        ++current.merges;
        ++sinceShotMerges;
        // The second ball is the one absorbed. Its id is noted so that SettleFrame does not put
        // its departure down to a grey ball.
        absorbed.push_back(other.GetInstanceID());
    });
    OnABallDestroyedHandle = Engine::Handler<Ball&>([this](Ball& ball) {
        // The board's own clear is not play.
        if (!inGame || boardDestroyed)
            return;
        if (ball.Type() == MainGame::Balls::BallType::Grey) {
            ++current.greyHits;
            ++sinceShotGreyHits;
        } else {
            // The score is copied, as the ball may no longer exist when the frame is settled.
            departed.push_back({ball.GetInstanceID(), ball.CurrentScore()});
        }
    });
    // A coin pays the shooter and then the wallet in the same call: the refill just before a gain is the
    // coin's. One left unclaimed at the end of a frame is an explosion's (or the board's first load).
    OnMoreBallsAddedHandle = Engine::Handler<int, int>([this](int, int added) {
        if (!inGame)
            return;
        // Only the latest refill can be claimed by a coin. After refills of 3 and 5, a coin takes
        // the 5, and the 3 waits here for SettleFrame.
        unclaimedRefill += pendingRefill;
        pendingRefill = added;
    });
    OnBalanceChangedHandle = Engine::Handler<int, int>([this](int, int change) {
        // Spending coins also changes the balance, but is no pickup.
        if (!inGame || change <= 0)
            return;
        ++current.coinsCollected;
        current.refillFromCoins += pendingRefill;
        pendingRefill = 0;
    });
    subscriptions += MainGame::Flow::GameManager::GameStateChanged.Connect(GameStateChangedHandle);
    subscriptions += MainGame::Balls::BallMovement::OnABallExplode.Connect(OnABallExplodeHandle);
    subscriptions += MainGame::Balls::BallMovement::OnABallFused.Connect(OnABallFusedHandle);
    subscriptions += MainGame::Balls::BallMovement::OnABallDestroyed.Connect(OnABallDestroyedHandle);
}

GameTally::~GameTally() = default;

// Leaves the spawner alone: Poll and Finish still need it after the game has ended.
void GameTally::Unsubscribe() {
    gameSubscriptions.Clear();
    shooter = nullptr;
    boardState = nullptr;
    wallet = nullptr;
}

int GameTally::BoardBalls() const {
    const auto* board = spawner.Get();
    if (!board)
        return 0;
    // References to balls that are gone test false, so the list can be longer than this count.
    return static_cast<int>(std::count_if(
        board->SpawnedBalls().begin(), board->SpawnedBalls().end(),
        [](const Engine::Ref<MainGame::Balls::Ball>& ball) { return static_cast<bool>(ball); }));
}

int GameTally::CoinsSpawned() const {
    const auto* coins = coinSpawner.Get();
    return coins ? static_cast<int>(coins->SpawnedCoins().size()) : 0;
}

// Matching by id at the end of the frame makes the order of the fused and destroyed events
// irrelevant.
void GameTally::SettleFrame() {
    for (const Departure& ball : departed)
        if (std::find(absorbed.begin(), absorbed.end(), ball.instance) == absorbed.end()) {
            ++current.greyDestroyed;
            current.greyDestroyedScore += ball.score;
        }
    departed.clear();
    absorbed.clear();
    if (explosionsThisFrame > 0)
        current.refillFromExplosions += unclaimedRefill + pendingRefill;
    // Cleared even without an explosion, so a later frame's coin or explosion cannot claim an old
    // refill.
    pendingRefill = unclaimedRefill = 0;
    explosionsThisFrame = 0;
}

void GameTally::EndGame(GameEndCause cause) {
    // Poll settles only while a game is under way, so the last frame's queues must be emptied
    // here.
    SettleFrame();
    inGame = false;
    current.cause = cause;
    current.coinsSpawned = CoinsSpawned() - coinsSpawnedBefore;
    // The strongest effect wins: a shot followed by two merges and one explosion is recorded as
    // "explosion".
    if (current.shots > 0)
        current.lastShot = sinceShotExplosions > 0 ? "explosion"
                           : sinceShotMerges > 0   ? "merge"
                           : sinceShotGreyHits > 0 ? "grey hit"
                                                   : "nothing";
    coinSpawner = nullptr;
    Unsubscribe();
}

void GameTally::ReadScore() {
    if (const Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance()) {
        current.score = keeper->CurrentScore();
        current.best = keeper->BestScore();
    }
}

void GameTally::OnGameStateChanged(MainGame::Flow::GameState now, MainGame::Flow::GameState previous) {
    // Reaching Playing from any other state continues the game under way and resets nothing.
    if (now == MainGame::Flow::GameState::Playing && previous == MainGame::Flow::GameState::Prepare) {
        // Saved before the record is replaced, since GamesBegun reads the running number from it.
        const int game = current.game + 1;
        current = GameRecord();
        current.game = game;
        inGame = true;
        ended = false;
        boardDestroyed = false;
        coinsBefore = WalletBalance();
        departed.clear();
        absorbed.clear();
        pendingRefill = unclaimedRefill = explosionsThisFrame = 0;
        sinceShotMerges = sinceShotExplosions = sinceShotGreyHits = 0;
        startedAt = Engine::Time::GameTime();
        current.startFrame = Engine::Time::FrameCount();
        // Drops connections left by a game that never reached GameOver, before the new ones are
        // made.
        Unsubscribe();
        if (Engine::Scene* scene = Engine::Scene::Current()) {
            shooter = scene->FindObjectOfType<MainGame::Board::BallShooter>();
            boardState = scene->FindObjectOfType<MainGame::Board::BoardStateHandler>();
            spawner = scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
            coinSpawner = scene->FindObjectOfType<MainGame::Coins::CoinSpawner>();
        }
        wallet = Framework::CoinWallet::Instance();
        coinsSpawnedBefore = CoinsSpawned();
        // Lets Finish tell a scene that never had a spawner from one whose spawner has since gone.
        hadSpawner = static_cast<bool>(spawner);
        if (auto* gun = shooter.Get()) {
            gameSubscriptions += gun->OnABallWasShot.Connect(OnABallWasShotHandle);
            gameSubscriptions += gun->OnMoreBallsAdded.Connect(OnMoreBallsAddedHandle);
        }
        if (auto* board = boardState.Get())
            gameSubscriptions += board->OnBoardDestroyed.Connect(OnBoardDestroyedHandle);
        if (auto* purse = wallet.Get())
            gameSubscriptions += purse->OnBalanceChanged.Connect(OnBalanceChangedHandle);
    } else if (now == MainGame::Flow::GameState::GameOver && inGame) {
        ended = true;
        endedAt = Engine::Time::GameTime();
        current.seconds = endedAt - startedAt;
        if (!boardDestroyed)
            current.ballsAtEnd = BoardBalls();
        // Relies on OnBoardDestroyed having come before GameOver; without it the game counts as
        // ended from the menu.
        EndGame(boardDestroyed ? GameEndCause::OutOfBalls : GameEndCause::Menu);
    }
}

GameRecord GameTally::Finish() {
    // Once the game's scene is gone (reloaded while its board was still clearing) the keeper is the next
    // game's: the score stays as last read.
    if (spawner || !hadSpawner)
        ReadScore();
    spawner = nullptr;
    hadSpawner = false;
    // This is the net change: 120 coins before and 135 now give 15, and anything spent meanwhile
    // lowers it.
    current.coins = WalletBalance() - coinsBefore;
    ended = false;
    return current;
}

std::optional<GameRecord> GameTally::Poll() {
    if (inGame)
        SettleFrame();
    if (!ended)
        return std::nullopt;
    // The board is cleared ball by ball, and a crowded or slow one is still being cleared when the game-over
    // screen comes up: the record waits for its last ball, however long the settings make that. (A game
    // that never ends is the session's to bound, not the tally's.)
    if (const auto* board = spawner.Get(); board && board->IsDestroyingBalls()) {
        // Keeps the latest score at hand in case the scene goes before the clear is done.
        ReadScore();
        return std::nullopt;
    }
    return Finish();
}

// Never sets ended, so the record is returned here and a later Poll does not hand it out again.
GameRecord GameTally::Abandon() {
    current.seconds = Engine::Time::GameTime() - startedAt;
    current.ballsAtEnd = BoardBalls();
    EndGame(GameEndCause::TimeLimit);
    return Finish();
}

} // namespace Tools::Play
