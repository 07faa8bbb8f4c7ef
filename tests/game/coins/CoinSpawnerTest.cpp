// Coins after shots: the chance per shot, where coins appear, the order of the draws, what each coin is
// given, removal with the board, and the spawner's validation.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinMovement.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Coins::Coin;
using Tests::MainScene;

namespace {

// Builds the main scene around a small JSON record for the spawner, feeds the spawner shots and
// inspects the coins it then holds. Chances calls the shot handler directly and runs no frame
// between shots; tests about motion or removal run frames themselves. Tests that count or place
// coins call StartGame first. The last two tests read the log instead, with spawners built by
// hand, to see when validation speaks and when it stays silent.
std::string SpawnerRecord(const std::string& values) {
    return R"({"coinSpawnerSetting": )" + values + "}";
}

/// Gives the spawner `shots` chances, as that many shots would.
int Chances(MainScene& scene, int shots) {
    auto& spawner = scene.Coins();
    const std::size_t before = spawner.SpawnedCoins().size();
    for (int i = 0; i < shots; ++i)
        spawner.OnABallWasShotHandle(*scene.Shooter().CurrentBall(), 0);
    return static_cast<int>(spawner.SpawnedCoins().size() - before);
}

TEST(CoinSpawnerTest, TheSpawnRateIsTheChanceOfACoinPerShot) {
    struct Case {
        float rate;
        int low, high; // coins expected from 400 shots
    };
    // At a rate of 0.25, 400 shots give 100 coins on average with a standard deviation of about
    // 8.7, so 70 to 130 leaves more than three deviations on either side. Rates 1 and 0 must give
    // exactly 400 and 0.
    for (const Case c : {Case{1.0f, 400, 400}, Case{0.0f, 0, 0}, Case{0.25f, 70, 130}}) {
        MainScene scene(SpawnerRecord(R"({"spawnRate": )" + std::to_string(c.rate) + "}"));
        scene.StartGame();
        const int coins = Chances(scene, 400);
        EXPECT_GE(coins, c.low) << "spawn rate " << c.rate;
        EXPECT_LE(coins, c.high) << "spawn rate " << c.rate;
    }
}

TEST(CoinSpawnerTest, CoinsAppearWithinTheBoundsAtTheDefaultHeightUnrotatedAtTheTopOfTheScene) {
    MainScene scene(SpawnerRecord(
        R"({"spawnRate": 1, "defaultHeight": -0.1, "xBoundary": [-2, 2], "zBoundary": [-2.5, 3.5]})"));
    scene.StartGame();
    Chances(scene, 200);
    // The starting values lie outside both ranges, so the first coin replaces them all. With no
    // coins minX would stay 10 and fail the check against -1.5.
    float minX = 10, maxX = -10, minZ = 10, maxZ = -10;
    for (const auto& entry : scene.Coins().SpawnedCoins()) {
        const Engine::Transform& t = entry->GetTransform();
        const Engine::Vector3 p = t.Position();
        EXPECT_FLOAT_EQ(p.y, -0.1f);
        EXPECT_EQ(t.Parent(), nullptr);
        EXPECT_EQ(t.Rotation(), Engine::Math::Identity) << "the spin has not started before the first frame";
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    EXPECT_GE(minX, -2.0f);
    EXPECT_LE(maxX, 2.0f);
    EXPECT_GE(minZ, -2.5f);
    EXPECT_LE(maxZ, 3.5f);
    // With evenly spread draws one coin in eight lands below x = -1.5 (0.5 of a width of 4) and
    // one in twelve above z = 3, so 200 coins practically cannot miss either strip.
    EXPECT_LT(minX, -1.5f) << "the whole range is used";
    EXPECT_GT(maxZ, 3.0f);
}

TEST(CoinSpawnerTest, ABoundWithEqualEndsFixesThatCoordinate) {
    MainScene scene(SpawnerRecord(R"({"spawnRate": 1, "xBoundary": [1.25, 1.25], "zBoundary": [-1, 3]})"));
    scene.StartGame();
    Chances(scene, 20);
    for (const auto& entry : scene.Coins().SpawnedCoins())
        EXPECT_EQ(entry->GetTransform().Position().x, 1.25f);
}

TEST(CoinSpawnerTest, TheDrawsComeInTheOrderChanceThenXThenZ) {
    MainScene scene(SpawnerRecord(R"({"spawnRate": 0.999, "xBoundary": [-2, 2], "zBoundary": [-2.5, 3.5]})"));
    scene.StartGame();
    // Seeded after StartGame, so draws made while the game starts cannot shift the sequence. The
    // test takes the three draws itself, then seeds with 77 again for the spawner to repeat them;
    // a swapped or extra draw would change the coordinates.
    Engine::Random::InitState(77);
    const float chance = Engine::Random::Value();
    const float x = Engine::Random::Range(-2.0f, 2.0f);
    const float z = Engine::Random::Range(-2.5f, 3.5f);
    // Checks the seed itself: a chance above the rate would leave no coin to compare.
    ASSERT_LE(chance, 0.999f);
    Engine::Random::InitState(77);
    ASSERT_EQ(Chances(scene, 1), 1);
    const Engine::Vector3 p = scene.Coins().SpawnedCoins().back()->GetTransform().Position();
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.z, z);
}

TEST(CoinSpawnerTest, EachCoinGetsTheShooterTheRewardAndTheSharedMotionRecordBeforeItsFirstFrame) {
    MainScene scene(SpawnerRecord(R"({"spawnRate": 1, "rewardAmount": 3})"));
    scene.StartGame();
    Chances(scene, 2);
    const auto& coins = scene.Coins().SpawnedCoins();
    ASSERT_EQ(coins.size(), 2u);
    for (const auto& coin : coins) {
        EXPECT_EQ(coin->BallShooter(), &scene.Shooter());
        EXPECT_EQ(coin->RewardAmount(), 3);
        ASSERT_NE(coin->CoinMovement(), nullptr);
        // Compares addresses, not values: both coins must point at the installer's one record, not
        // at copies.
        EXPECT_EQ(
            coin->CoinMovement()->CommonSetting(),
            &scene.Find<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting().CoinMovementSetting());
    }
    const float restY = coins[0]->GetTransform().Position().y;
    scene.RunFrames(3);
    EXPECT_GT(coins[0]->GetTransform().Position().y, restY) << "the bob starts with the first frame";
}

TEST(CoinSpawnerTest, DestroyingTheBoardRemovesTheCoinsLeftAndSkipsThoseAlreadyGone) {
    MainScene scene(SpawnerRecord(R"({"spawnRate": 1})"));
    scene.StartGame();
    Chances(scene, 3);
    // A copy of the list, so the three entries can still be tested whatever the spawner does with
    // its own. An entry turns false once its coin is gone.
    const auto coins = scene.Coins().SpawnedCoins();
    coins[1]->CollisionEnterHandle();
    scene.RunSeconds(1.0);
    ASSERT_FALSE(coins[1]) << "the collected coin rose and removed itself";
    ASSERT_TRUE(coins[0] && coins[2]);

    // Capturing starts only now, so the error count covers the removal with the board alone.
    Engine::LogCapture log;
    scene.Board().OnBoardDestroyed.Raise();
    scene.RunFrames(1);
    EXPECT_FALSE(coins[0]);
    EXPECT_FALSE(coins[2]);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

TEST(CoinSpawnerTest, ValidationReportsMissingCompanionsInOrder) {
    MainScene scene;
    Engine::LogCapture log;
    scene.Coins().OnValidate();
    EXPECT_TRUE(log.Lines().empty()) << "the board object carries both companions";

    auto& stray = Engine::Scene::Current()->CreateGameObject("stray");
    // While the object is inactive the new component does not wake, which leaves time to set
    // mainSceneInstaller before the record is fetched.
    stray.SetActive(false);
    auto& lonely = stray.AddComponent<MainGame::Coins::CoinSpawner>();
    lonely.mainSceneInstaller = scene.Find<MainGame::Settings::MainSceneInstaller>();
    EXPECT_TRUE(log.Lines().empty()) << "nothing to check before the record is fetched";
    // Waking fetches the record and validates with it, without anyone asking again.
    stray.SetActive(true);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Please add BallShooter", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Please add BoardStateHandler", 0), 0u) << errors[1];
}

TEST(CoinSpawnerTest, BeforeItsRecordIsFetchedValidationDoesNothing) {
    Engine::Scene scene("Loose", 0);
    auto& object = scene.CreateGameObject("spawner");
    auto& spawner = object.AddComponent<MainGame::Coins::CoinSpawner>();
    // Started after the component was added, so only what OnValidate logs counts.
    Engine::LogCapture log;
    spawner.OnValidate();
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
