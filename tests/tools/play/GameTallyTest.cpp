// The tally of a game, whoever plays it: shots and explosions counted between Playing and GameOver, the
// score read once the board is clear, and the cause of the end told apart.

#include "tools/play/GameTally.h"

#include "tests/support/MainSceneFixture.h"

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
