/*
 * Holds the game's state and moves it from Prepare to Playing to GameOver. Start resets the score
 * and prepares a game, which waits in Prepare unless a restart was requested. OnGameOver runs
 * GameOver, which stops the music, announces the state and counts the game. RestartGame sets a
 * flag and reloads the current scene after a delay; PrepareGame clears the flag and starts playing
 * at once.
 */
#include "game/flow/GameManager.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "game/flow/PlayerController.h"

namespace MainGame::Flow {

void GameManager::Awake() {
    // The older manager goes before the pointer changes, because its OnDestroy clears instance
    // while it is still the current one; the assignment below then sets it.
    if (instance && instance != this && instance->IsAlive())
        Engine::DestroyImmediate(instance->GetGameObject());
    instance = this;
    OnGameOverHandle = Engine::Handler<>::Bind(this, &GameManager::GameOver);
}

void GameManager::OnEnable() {
    SubscribeWhileEnabled(OnGameOver, OnGameOverHandle);
    // Takes the handlers PlayerDied has at this moment; ones added to it later are not picked up
    // by this loop.
    for (const auto& handler : PlayerController::PlayerDied.Handlers())
        SubscribeWhileEnabled(OnGameOver, handler);
}

void GameManager::Start() {
    Engine::Time::SetTargetFrameRate(targetFrameRate);
    if (auto* keeper = Framework::ScoreKeeper::Instance())
        keeper->Reset();
    PrepareGame();
}

void GameManager::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void GameManager::SetGameState(Flow::GameState value) {
    const Flow::GameState old = gameState;
    if (value == old)
        return;
    // Stored before the event, so a handler that reads the state already sees the new value.
    gameState = value;
    if (GameStateChanged.HasHandlers())
        GameStateChanged.Raise(value, old);
}

void GameManager::PrepareGame() {
    SetGameState(Flow::GameState::Prepare);
    if (isRestart) {
        // Cleared before StartGame so that one request serves one start.
        isRestart = false;
        StartGame();
    }
}

void GameManager::StartGame() {
    SetGameState(Flow::GameState::Playing);
    auto* sound = Framework::SoundManager::Instance();
    if (sound && sound->HasBackgroundMusic())
        sound->PlayBackgroundMusic();
}

void GameManager::GameOver() {
    if (auto* sound = Framework::SoundManager::Instance()) {
        if (sound->HasBackgroundMusic())
            sound->StopBackgroundMusic();
        sound->PlayOnce(sound->gameOver, true, 1.0f);
    }
    SetGameState(Flow::GameState::GameOver);
    // Counted after the state event, so GameStateChanged handlers still see the previous count.
    ++gameCount;
    // The player's count of games, unlike GameCount, outlives the process: the keeper stores it.
    if (auto* keeper = Framework::ScoreKeeper::Instance())
        keeper->CountGame();
}

void GameManager::RestartGame(float delay) {
    isRestart = true;
    restartTask = StartTask(CRRestartGame(delay));
}

Engine::Task GameManager::CRRestartGame(float delay) {
    co_await Engine::Seconds(delay);
    auto* application = Engine::Application::Current();
    auto* scene = Engine::Scene::Current();
    if (application && scene)
        application->LoadScene(scene->Name());
}

void GameManager::HidePlayer() {
    if (playerController)
        playerController->GetGameObject().SetActive(false);
}

void GameManager::ShowPlayer() {
    if (playerController)
        playerController->GetGameObject().SetActive(true);
}

} // namespace MainGame::Flow
