/*
 * Drops a coin at a random spot on the board after some of the shots and removes the coins when
 * the board is destroyed. Awake fetches the settings record, checks it, finds the shooter and the
 * board handler on the same object and subscribes to both. Each shot then may add a coin to
 * spawnedCoins, the list that DestroyAllSpawnedCoins later walks through.
 */
#include "game/coins/CoinSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/board/BallShooter.h"
#include "game/board/BoardStateHandler.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinMovement.h"
#include "game/settings/MainSceneInstaller.h"
#include "game/settings/ValidateUtilities.h"

#include <array>

namespace MainGame::Coins {

void CoinSpawner::OnValidate() {
    // commonSetting stays null until Awake assigns it, so an earlier call has no record to check.
    if (!commonSetting)
        return;
    Settings::ValidateUtilities::ValidateCondition(
        commonSetting->RewardAmount(), [](int amount) { return amount >= 0; },
        "reward amout can't be negative!!");
    const std::array<Settings::ComponentType, 2> companions{
        Settings::ComponentType::Of<Board::BallShooter>(),
        Settings::ComponentType::Of<Board::BoardStateHandler>()};
    Settings::ValidateUtilities::ValidateExistComponents(&GetGameObject(), companions);
}

void CoinSpawner::Awake() {
    commonSetting = &mainSceneInstaller->GamePlaySetting().CoinSpawnerSetting();
    // The load's validation ran before the record was here and checked nothing: check it now.
    OnValidate();
    ballShooter = GetComponent<Board::BallShooter>();
    boardStateHandler = GetComponent<Board::BoardStateHandler>();
    // The sources live on this object and go with it: the subscriptions are kept for life.
    if (auto* shooter = ballShooter.Get())
        shooter->OnABallWasShot.Add(
            Engine::Handler<Balls::Ball&, int>::Bind(this, &CoinSpawner::OnABallWasShotHandle));
    if (auto* board = boardStateHandler.Get())
        board->OnBoardDestroyed.Add(Engine::Handler<>::Bind(this, &CoinSpawner::DestroyAllSpawnedCoins));
    spawnedCoins.clear();
    spawnedCoinsMade = true;
}

void CoinSpawner::OnABallWasShotHandle(Balls::Ball&, int) {
    const Setting& setting = *commonSetting;
    // At a spawn rate of 0.3, a draw of 0.25 goes on to make a coin and a draw of 0.6 ends here.
    if (Engine::Random::Value() > setting.SpawnRate())
        return;
    // Each boundary is a pair whose x is the first end of the range and whose y is the second.
    const float x = Engine::Random::Range(setting.XBoundary().x, setting.XBoundary().y);
    const float z = Engine::Random::Range(setting.ZBoundary().x, setting.ZBoundary().y);
    const Engine::GameObject* coinTemplate = setting.CoinTemplate();
    if (!coinTemplate) {
        // The flag keeps a missing template from logging the same error again at later shots.
        if (!missingTemplateReported)
            Engine::Log::Error("CoinSpawner has no coin template: no coin can be made.");
        missingTemplateReported = true;
        return;
    }
    Engine::GameObject& made = Engine::Instantiate(
        *coinTemplate, Engine::Vector3(x, setting.DefaultHeight(), z), Engine::Math::Identity);
    Coin* coin = made.GetComponent<Coin>();
    if (!coin)
        return;
    coin->SetBallShooter(ballShooter.Get());
    coin->SetRewardAmount(setting.RewardAmount());
    // Bounce and Rotate look for the record once as they begin and end for good without it, so
    // setting it after the coin's Start would leave it still.
    if (CoinMovement* movement = coin->CoinMovement())
        movement->SetCommonSetting(&mainSceneInstaller->GamePlaySetting().CoinMovementSetting());
    spawnedCoins.emplace_back(coin);
}

void CoinSpawner::DestroyAllSpawnedCoins() {
    if (!spawnedCoinsMade)
        return;
    for (const auto& entry : spawnedCoins)
        if (Coin* coin = entry.Get())
            Engine::Destroy(coin->GetGameObject());
}

} // namespace MainGame::Coins
