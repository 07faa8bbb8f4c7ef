// The end of a game: running out of balls destroys the board 5 scaled seconds after the last shot and ends
// the game one second later, unless a refill arrives before the board is gone.

#include "tests/support/BoardFixture.h"

namespace Tests {
namespace {

// One ball and no explosions: a single shot runs the shooter dry.
constexpr const char* OneBall =
    R"({"ballSetting": {"explosiveLimit": 100}, "ballShooterSetting": {"defaultAmmoSize": 1}})";

class BoardStateHandlerTest : public BoardFixture {
protected:
    /// Fires the only ball and returns the scaled time of the run-out.
    double RunOut() {
        ShootWhenReady();
        EXPECT_EQ(recorder->lines.back(), "out");
        return recorder->times.back();
    }
};

TEST_F(BoardStateHandlerTest, TheGameIsOverSixScaledSecondsAfterTheLastShot) {
    LoadAndStart(OneBall);
    const double out = RunOut();
    EXPECT_TRUE(
        RunUntil([&] { return parts.gameManager->GameState() == MainGame::Flow::GameState::GameOver; }, 7.0));
    const double frame = FrameTime();
    const double destroyed = recorder->TimeOf("board destroyed") - out;
    const double over = recorder->TimeOf("game over") - out;
    EXPECT_GE(destroyed, 5.0 - 1e-6);
    EXPECT_LT(destroyed, 5.0 + frame + 1e-6);
    EXPECT_GE(over - destroyed, 1.0 - 1e-6);
    EXPECT_LT(over - destroyed, 1.0 + frame + 1e-6);
    EXPECT_FALSE(parts.board.input->GameStartFlag());
    EXPECT_EQ(recorder->Count("game over"), 1);
}

TEST_F(BoardStateHandlerTest, ARefillDuringTheFirstWaitCancelsAndALaterRunOutWaitsAgainInFull) {
    LoadAndStart(OneBall);
    RunOut();
    RunSeconds(4.9);
    // A collected coin refills the shooter with its reward.
    Shooter().AddAmmos(1);
    EXPECT_FALSE(parts.board.boardState->IsGameOverPending());
    RunSeconds(2.0);
    EXPECT_EQ(recorder->Count("board destroyed"), 0);
    EXPECT_EQ(parts.gameManager->GameState(), MainGame::Flow::GameState::Playing);

    const double out = RunOut();
    ASSERT_TRUE(RunUntil([&] { return recorder->Count("game over") == 1; }, 7.0));
    EXPECT_GE(recorder->TimeOf("board destroyed") - out, 5.0 - 1e-6);
    EXPECT_EQ(parts.gameManager->GameState(), MainGame::Flow::GameState::GameOver);
}

TEST_F(BoardStateHandlerTest, ARefillAfterTheBoardIsDestroyedNoLongerStopsTheGameOver) {
    LoadAndStart(OneBall);
    const double out = RunOut();
    ASSERT_TRUE(RunUntil([&] { return recorder->Count("board destroyed") == 1; }, 6.0));
    RunSeconds(0.5);
    // A ball still rolling when the board goes explodes, or collects a coin.
    Shooter().AddAmmos(5);
    ASSERT_TRUE(
        RunUntil([&] { return parts.gameManager->GameState() == MainGame::Flow::GameState::GameOver; }, 2.0));
    EXPECT_LT(recorder->TimeOf("game over") - out, 6.0 + FrameTime() + 1e-6);
    EXPECT_EQ(recorder->Count("game over"), 1);
}

TEST_F(BoardStateHandlerTest, ARestartedGameLaysOutOneFreshBoardAndLeavesNoStaleListeners) {
    LoadAndStart(OneBall);
    recorder.reset(); // its handlers belong to the first scene's objects
    const std::size_t explodeListeners = BallMovement::OnABallExplode.HandlerCount();
    const std::size_t stateListeners = MainGame::Flow::GameManager::GameStateChanged.HandlerCount();
    ShootWhenReady();
    ASSERT_TRUE(
        RunUntil([&] { return parts.gameManager->GameState() == MainGame::Flow::GameState::GameOver; }, 7.0));

    parts.gameManager->RestartGame(0.2f);
    ASSERT_TRUE(RunUntil([&] { return scenesBuilt == 2; }, 1.0));
    Frames(1);
    EXPECT_EQ(parts.gameManager->GameState(), MainGame::Flow::GameState::Playing);
    EXPECT_EQ(BallMovement::OnABallExplode.HandlerCount(), explodeListeners);
    EXPECT_EQ(MainGame::Flow::GameManager::GameStateChanged.HandlerCount(), stateListeners);
    EXPECT_EQ(Shooter().RemainedAmmo(), 0);
    EXPECT_NE(Shooter().CurrentBall(), nullptr);
    EXPECT_TRUE(parts.board.input->GameStartFlag());
    const auto balls = PresentBoardBalls();
    EXPECT_GE(balls.size(), 5u);
    EXPECT_LE(balls.size(), 10u);
}

TEST_F(BoardStateHandlerTest, OnlyAChangeIntoPlayingCreatesABoard) {
    Load(OneBall);
    // Refills with no sequence under way change nothing.
    Shooter().AddAmmos(3);
    EXPECT_FALSE(parts.board.boardState->IsGameOverPending());
    recorder->Clear();
    parts.gameManager->StartGame(); // Prepare -> Playing
    parts.gameManager->GameOver();  // Playing -> GameOver
    parts.gameManager->PrepareGame();
    parts.gameManager->StartGame(); // Prepare -> Playing
    parts.gameManager->GameOver();
    parts.gameManager->StartGame(); // GameOver -> Playing
    EXPECT_EQ(recorder->Count("board created"), 3);
}

} // namespace
} // namespace Tests
