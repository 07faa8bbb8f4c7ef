// The tally of a game, whoever plays it: shots and explosions counted between Playing and GameOver, the
// score read once the board is clear, and the cause of the end told apart.

#include "tools/play/GameTally.h"

#include "game/balls/BallMovement.h"
#include "game/board/BoardStateHandler.h"
#include "tests/support/MainSceneFixture.h"
#include "tools/play/HeadlessSession.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTallyTest, AGameEndedFromTheMenuIsNotCountedAsOutOfBalls) {
    // The scene's run first: its start resets the process state, static events included.
    MainSceneTests::MainScene game("{}", 2);
    Tools::Play::GameTally tally;
    game.StartGame();
    ASSERT_TRUE(tally.InGame());
    ASSERT_TRUE(game.ShootWhenReady());
    game.RunSeconds(1.0);
    MainGame::Flow::GameManager::Instance()->GameOver();
    EXPECT_FALSE(tally.InGame());
    std::optional<Tools::Play::GameRecord> record;
    ASSERT_TRUE(game.RunUntil([&] { return (record = tally.Poll()).has_value(); }, 30.0));
    EXPECT_EQ(record->game, 1);
    EXPECT_EQ(record->shots, 1);
    EXPECT_EQ(record->cause, Tools::Play::GameEndCause::Menu);
    EXPECT_FALSE(tally.Poll()) << "a record is handed out once";
}

TEST(GameTallyTest, AGameThatRanDryEndsOutOfBallsWithItsBoardCleared) {
    MainSceneTests::MainScene game(R"({"ballShooterSetting": {"defaultAmmoSize": 2}})", 3);
    Tools::Play::GameTally tally;
    game.StartGame();
    ASSERT_TRUE(game.ShootWhenReady());
    ASSERT_TRUE(game.ShootWhenReady());
    std::optional<Tools::Play::GameRecord> record;
    ASSERT_TRUE(game.RunUntil([&] { return (record = tally.Poll()).has_value(); }, 60.0));
    EXPECT_EQ(record->shots, 2);
    EXPECT_EQ(record->cause, Tools::Play::GameEndCause::OutOfBalls);
    EXPECT_EQ(record->score, game.Keeper().CurrentScore());
    EXPECT_FALSE(game.Spawner().IsDestroyingBalls()) << "read once the board was clear";
    EXPECT_GT(record->seconds, 5.0) << "at least the wait before the board is destroyed";
}

} // namespace

// Refills are told apart by source although a coin and an explosion can refill the shooter in the same
// frame (seeds 10 and 46 have such frames): every explosion pays its ball's level, every coin its reward, and
// neither is counted as the other.
TEST(GameTallyTest, RefillsAreCountedByTheirSourceAndGreyVictimsApartFromMerges) {
    int explosions = 0;
    for (const std::uint64_t seed : {1u, 2u, 4u, 10u, 46u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        int explodedLevels = 0, colouredDeaths = 0;
        bool clearing = false;
        Engine::Handler<MainGame::Balls::Ball&> exploded(
            [&](MainGame::Balls::Ball& ball) { explodedLevels += ball.CurrentScore(); });
        Engine::Handler<MainGame::Balls::Ball&> died([&](MainGame::Balls::Ball& ball) {
            if (!clearing && ball.Type() != MainGame::Balls::BallType::Grey)
                ++colouredDeaths;
        });
        MainGame::Balls::BallMovement::OnABallExplode.Add(exploded);
        MainGame::Balls::BallMovement::OnABallDestroyed.Add(died);
        std::optional<Tools::Play::GameRecord> record;
        {
            Tools::Play::SessionOptions options;
            options.seed = seed;
            options.level = Tools::Play::AutoPlayerLevel::Smart;
            Tools::Play::HeadlessSession session(options);
            Engine::Handler<> destroyed([&] { clearing = true; });
            session.App()
                .ActiveScene()
                ->FindObjectOfType<MainGame::Board::BoardStateHandler>()
                ->OnBoardDestroyed.Add(destroyed);
            record = session.PlayGame();
        }
        MainGame::Balls::BallMovement::OnABallExplode.Remove(exploded);
        MainGame::Balls::BallMovement::OnABallDestroyed.Remove(died);
        ASSERT_TRUE(record);
        explosions += record->explosions;
        EXPECT_GT(record->coinsCollected, 0);
        EXPECT_EQ(record->refillFromExplosions, explodedLevels);
        EXPECT_EQ(record->refillFromCoins, record->coins) << "a coin pays one ball and one coin";
        EXPECT_EQ(record->coinsCollected, record->coins);
        EXPECT_LE(record->coinsCollected, record->coinsSpawned);
        EXPECT_EQ(record->merges + record->greyDestroyed, colouredDeaths);
        EXPECT_LE(record->greyHits, record->greyShot);
        EXPECT_EQ(record->boardBalls.size(), static_cast<std::size_t>(record->shots));
        EXPECT_FALSE(record->lastShot.empty());
    }
    EXPECT_GT(explosions, 0) << "the smart player makes explosions";
}
