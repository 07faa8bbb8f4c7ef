// The smart player's shot, on the real main scene with a board laid out by hand: it goes round a ball in
// the way (whether of another colour or grey) and still reaches its target with the pull it chose, prefers
// a fusion that explodes to a nearer one that does not, and never aims at a grey ball.

#include "tools/play/ShotPlanner.h"

#include "content/settings/GamePlayAsset.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/settings/MainSceneInstaller.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

class ShotPlannerTest : public ::testing::Test {
protected:
    ShotPlannerTest() : game("{}", 5) {
        game.StartGame();
        EXPECT_TRUE(
            game.RunUntil([&] { return game.Shooter().IsShootable() && game.Shooter().CurrentBall(); }, 5.0));
        barrel = game.Shooter().CurrentBall();
        if (barrel->Type() == BallType::Grey)
            barrel->SetType(BallType::Red);
        colour = barrel->Type();
        other = colour == BallType::Blue ? BallType::Green : BallType::Blue;
        for (const auto& entry : game.Spawner().SpawnedBalls())
            if (Ball* ball = entry.Get(); ball && ball != barrel && ball != game.Shooter().NextBall())
                board.push_back(ball);
        height = board.at(0)->GetTransform().Position().y;
        // The board is set by hand: every ball the test does not place goes.
        for (std::size_t i = 3; i < board.size(); ++i)
            Engine::Destroy(board[i]->GetGameObject());
        board.resize(3);
        for (Ball* ball : board)
            ball->SetCurrentScore(1);
        game.RunFrames(1);
    }

    void Place(Ball& ball, BallType type, float x, float z, int score = 1) {
        ball.SetType(type);
        ball.SetCurrentScore(score);
        ball.GetTransform().SetPosition(Engine::Vector3(x, height, z));
    }
    std::optional<Tools::Play::PlannedShot> Plan() {
        auto* installer = game.Find<MainGame::Settings::MainSceneInstaller>();
        return Tools::Play::PlanShot(game.Shooter(), game.Spawner(), installer->GamePlaySetting(),
                                     Engine::Scene::Current()->Physics());
    }
    /// Drags as the player does for the shot, and lets it play out.
    void Fire(const Tools::Play::PlannedShot& shot) {
        const Engine::Vector3 from = barrel->GetTransform().Position();
        const Engine::Vector3 press(from.x, 0.0f, from.z + 1.5f);
        game.Shooter().Shoot(press, press - shot.direction * shot.pull);
        game.RunSeconds(3.0);
    }

    MainSceneTests::MainScene game;
    Ball* barrel = nullptr;
    BallType colour = BallType::Red, other = BallType::Blue;
    std::vector<Ball*> board;
    float height = 0.0f;
};

TEST_F(ShotPlannerTest, GoesRoundABallInTheWayAndReachesItsTarget) {
    Ball& target = *board[0];
    Ball& inTheWay = *board[1];
    Place(target, colour, 0.0f, 1.5f);
    Place(inTheWay, other, 0.3f, -1.0f); // the straight line to the target runs through it
    Place(*board[2], other, 1.8f, 3.3f);
    game.RunFrames(1);
    const auto shot = Plan();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->target, &target);
    EXPECT_LT(shot->direction.x, 0.0f) << "past the ball in the way, on its open side";
    EXPECT_GT(shot->direction.z, 0.0f);
    const Engine::Vector3 blockerAt = inTheWay.GetTransform().Position();
    Fire(*shot);
    // The barrel ball and the target fused: one ball of the colour with both scores is left.
    int fusedOfColour = 0;
    for (const auto& entry : game.Spawner().SpawnedBalls())
        if (const Ball* ball = entry.Get(); ball && ball->Type() == colour && ball->CurrentScore() == 2)
            ++fusedOfColour;
    EXPECT_EQ(fusedOfColour, 1) << "the shot reached its target with the pull it chose";

    EXPECT_LT(Engine::Math::Distance(inTheWay.GetTransform().Position(), blockerAt), 0.05f)
        << "the ball in the way was not touched";
}

TEST_F(ShotPlannerTest, AGreyBallInTheWayIsNeverHitNorAimedAt) {
    Place(*board[0], colour, 0.0f, 1.5f);
    Place(*board[1], BallType::Grey, 0.3f, -1.0f);
    Place(*board[2], BallType::Grey, -1.0f, 0.0f);
    game.RunFrames(1);
    const auto shot = Plan();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->target, board[0]);
    EXPECT_LT(shot->direction.x, 0.0f);

    // Only grey balls on the board: nothing to aim at.
    Place(*board[0], BallType::Grey, 0.5f, 1.5f);
    game.RunFrames(1);
    EXPECT_FALSE(Plan());
}

TEST_F(ShotPlannerTest, AnExplosionIsPreferredToANearerFusion) {
    const int limit =
        game.Find<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting().BallSetting().ExplosiveLimit();
    Place(*board[0], colour, 0.8f, -2.0f);            // near, fuses to 2
    Place(*board[1], colour, -1.0f, 2.5f, limit - 1); // far, fuses to the limit
    Place(*board[2], other, 1.8f, 3.3f);
    game.RunFrames(1);
    const auto shot = Plan();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->target, board[1]);
    EXPECT_TRUE(shot->explodes);
}

TEST(ShotPlannerPhysicsTest, TheCoastingSpeedCarriesABallThatFar) {
    // A ball launched at SpeedToCoast(d) under the game's drag stops d further on, step by step.
    for (const float distance : {1.0f, 4.0f, 9.0f}) {
        const float drag = 0.9f, step = 0.02f;
        float speed = Tools::Play::SpeedToCoast(distance, drag, step), travelled = 0.0f;
        while (speed > 1e-5f) {
            speed /= 1.0f + drag * step;
            travelled += speed * step;
        }
        EXPECT_NEAR(travelled, distance, distance * 0.01f);
    }
}

} // namespace
