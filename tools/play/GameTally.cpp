#include "tools/play/GameTally.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/board/BoardStateHandler.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it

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
    std::snprintf(text, sizeof text, "game %d score %d best %d shots %d explosions %d coins %d seconds %.2f",
                  game, score, best, shots, explosions, coins, seconds);
    return text;
}

GameTally::GameTally() {
    GameStateChangedHandle = Engine::Handler<MainGame::Flow::GameState, MainGame::Flow::GameState>::Bind(
        this, &GameTally::OnGameStateChanged);
    OnABallExplodeHandle = Engine::Handler<MainGame::Balls::Ball&>([this](MainGame::Balls::Ball&) {
        if (inGame)
            ++current.explosions;
    });
    OnABallWasShotHandle = Engine::Handler<MainGame::Balls::Ball&, int>([this](MainGame::Balls::Ball&, int) {
        if (inGame)
            ++current.shots;
    });
    OnBoardDestroyedHandle = Engine::Handler<>([this] { boardDestroyed = true; });
    subscriptions += MainGame::Flow::GameManager::GameStateChanged.Connect(GameStateChangedHandle);
    subscriptions += MainGame::Balls::BallMovement::OnABallExplode.Connect(OnABallExplodeHandle);
}

GameTally::~GameTally() = default;

void GameTally::Unsubscribe() {
    gameSubscriptions.Clear();
    shooter = nullptr;
    boardState = nullptr;
}

void GameTally::ReadScore() {
    if (const Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance()) {
        current.score = keeper->CurrentScore();
        current.best = keeper->BestScore();
    }
}

void GameTally::OnGameStateChanged(MainGame::Flow::GameState now, MainGame::Flow::GameState previous) {
    if (now == MainGame::Flow::GameState::Playing && previous == MainGame::Flow::GameState::Prepare) {
        const int game = current.game + 1;
        current = GameRecord();
        current.game = game;
        inGame = true;
        ended = false;
        boardDestroyed = false;
        coinsBefore = WalletBalance();
        startedAt = Engine::Time::GameTime();
        current.startFrame = Engine::Time::FrameCount();
        Unsubscribe();
        if (Engine::Scene* scene = Engine::Scene::Current()) {
            shooter = scene->FindObjectOfType<MainGame::Board::BallShooter>();
            boardState = scene->FindObjectOfType<MainGame::Board::BoardStateHandler>();
            spawner = scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
        }
        hadSpawner = static_cast<bool>(spawner);
        if (auto* gun = shooter.Get())
            gameSubscriptions += gun->OnABallWasShot.Connect(OnABallWasShotHandle);
        if (auto* board = boardState.Get())
            gameSubscriptions += board->OnBoardDestroyed.Connect(OnBoardDestroyedHandle);
    } else if (now == MainGame::Flow::GameState::GameOver && inGame) {
        inGame = false;
        ended = true;
        endedAt = Engine::Time::GameTime();
        current.seconds = endedAt - startedAt;
        current.cause = boardDestroyed ? GameEndCause::OutOfBalls : GameEndCause::Menu;
        Unsubscribe();
    }
}

GameRecord GameTally::Finish() {
    // Once the game's scene is gone (reloaded while its board was still clearing) the keeper is the next
    // game's: the score stays as last read.
    if (spawner || !hadSpawner)
        ReadScore();
    spawner = nullptr;
    hadSpawner = false;
    current.coins = WalletBalance() - coinsBefore;
    ended = false;
    return current;
}

std::optional<GameRecord> GameTally::Poll() {
    if (!ended)
        return std::nullopt;
    // The board is cleared ball by ball, and a crowded or slow one is still being cleared when the game-over
    // screen comes up: the record waits for its last ball, however long the settings make that. (A game
    // that never ends is the session's to bound, not the tally's.)
    if (const auto* board = spawner.Get(); board && board->IsDestroyingBalls()) {
        ReadScore();
        return std::nullopt;
    }
    return Finish();
}

GameRecord GameTally::Abandon() {
    inGame = false;
    current.seconds = Engine::Time::GameTime() - startedAt;
    current.cause = GameEndCause::TimeLimit;
    Unsubscribe();
    return Finish();
}

} // namespace Tools::Play
