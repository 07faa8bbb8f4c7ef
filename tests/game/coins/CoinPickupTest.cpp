// Collecting a coin: a ball entering the trigger collects it; the reward goes to the shooter and the wallet
// once, however many colliders reach the coin; a coin revives a shooter that has run dry and cancels the
// pending end of the game.

#include "game/coins/Coin.h"
#include "game/coins/CoinMovement.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Coins::Coin;
using Tests::MainScene;

namespace {

const std::string everyShot = R"({"coinSpawnerSetting": {"spawnRate": 1, "rewardAmount": 1}})";

Coin& SpawnCoin(MainScene& scene) {
    scene.Coins().OnABallWasShotHandle(*scene.Shooter().CurrentBall(), 0);
    return *scene.Coins().SpawnedCoins().back();
}

struct Refills {
    std::vector<std::pair<int, int>> seen;
    Engine::Handler<int, int> handle{[this](int remained, int added) { seen.emplace_back(remained, added); }};
};

TEST(CoinPickupTest, APickupPaysOneBallAndOneCoinOnceAndStartsTheRise) {
    MainScene scene(everyShot);
    scene.StartGame();
    Coin& coin = SpawnCoin(scene);
    Engine::Ref<Coin> alive(coin);
    const int ammo = scene.Shooter().RemainedAmmo();
    const int balance = scene.Wallet().Balance();
    Refills refills;
    scene.Shooter().OnMoreBallsAdded.Add(refills.handle);

    coin.CollisionEnterHandle();
    EXPECT_EQ(scene.Shooter().RemainedAmmo(), ammo + 1);
    EXPECT_EQ(scene.Wallet().Balance(), balance + 1);
    ASSERT_EQ(refills.seen.size(), 1u);
    EXPECT_EQ(refills.seen[0].second, 1) << "the refill announces one ball added";
    EXPECT_TRUE(coin.Collected());
    EXPECT_TRUE(coin.CoinMovement()->Stopped()) << "the rise has begun";

    // A second collider reaching the rising coin gets nothing.
    coin.CollisionEnterHandle();
    EXPECT_EQ(scene.Shooter().RemainedAmmo(), ammo + 1);
    EXPECT_EQ(scene.Wallet().Balance(), balance + 1);
    EXPECT_EQ(refills.seen.size(), 1u);

    scene.RunSeconds(0.5);
    EXPECT_FALSE(alive) << "the coin rose out of sight and removed itself";
    scene.Shooter().OnMoreBallsAdded.Remove(refills.handle);
}

TEST(CoinPickupTest, ABallOnTheBoardCollectsACoinPlacedOverIt) {
    MainScene scene(everyShot);
    scene.StartGame();
    const MainGame::Balls::Ball* target = nullptr;
    for (const auto& entry : scene.Spawner().SpawnedBalls())
        if (entry)
            target = entry.Get();
    ASSERT_NE(target, nullptr);
    Coin& coin = SpawnCoin(scene);
    Engine::Vector3 spot = target->GetTransform().Position();
    spot.y = coin.GetTransform().Position().y;
    coin.GetTransform().SetPosition(spot);
    const int balance = scene.Wallet().Balance();
    scene.RunFrames(3);
    EXPECT_TRUE(coin.Collected());
    EXPECT_EQ(scene.Wallet().Balance(), balance + 1);
}

TEST(CoinPickupTest, NothingButBallsCollectsACoin) {
    MainScene scene(everyShot);
    scene.StartGame();
    Coin& coin = SpawnCoin(scene);
    // A spot of the board no ball is on: the coin sits in the floor, by the walls' feet, over the drag
    // surface.
    coin.GetTransform().SetPosition({-2.4f, -0.1f, -5.4f});
    scene.RunSeconds(1.0);
    EXPECT_FALSE(coin.Collected());
}

TEST(CoinPickupTest, ACoinAfterTheLastShotRevivesTheShooterAndCancelsTheEndOfTheGame) {
    // No coins while the shooter is emptied, so that nothing refills it before the test's own coin.
    MainScene scene(R"({"coinSpawnerSetting": {"spawnRate": 0}})");
    scene.StartGame();
    auto& shooter = scene.Shooter();
    auto& board = scene.Board();
    int shots = 0;
    while (!board.IsGameOverPending()) {
        ASSERT_TRUE(scene.ShootWhenReady()) << "after " << shots << " shots";
        ASSERT_LT(++shots, 200);
    }
    EXPECT_EQ(shooter.CurrentBall(), nullptr) << "the shooter has run dry";
    Coin& coin = Engine::Instantiate(*Content::CoinTemplate::Get().GetComponent<Coin>(),
                                     Engine::Vector3(2.2f, -0.1f, 3.8f), Engine::Math::Identity);
    coin.SetBallShooter(&shooter);
    coin.SetRewardAmount(1);
    coin.CoinMovement()->SetCommonSetting(
        &scene.Find<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting().CoinMovementSetting());

    bool boardDestroyed = false;
    Engine::Handler<> destroyedHandle([&] { boardDestroyed = true; });
    board.OnBoardDestroyed.Add(destroyedHandle);
    scene.RunSeconds(2.0);
    coin.CollisionEnterHandle();
    EXPECT_FALSE(board.IsGameOverPending()) << "the refill cancelled the game over";
    EXPECT_NE(shooter.CurrentBall(), nullptr) << "the new ball is in the barrel";
    scene.RunSeconds(6.0);
    EXPECT_FALSE(boardDestroyed);
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::Playing);
    EXPECT_TRUE(scene.ShootWhenReady()) << "the game goes on";
    board.OnBoardDestroyed.Remove(destroyedHandle);
}

} // namespace
