// The shooter through the real board scene: the ammunition sequence of a whole game, the shot's direction
// and force, refused shots, and refills before and after running out.

#include "engine/physics/Rigidbody.h"
#include "game/balls/BallPhysicHandler.h"
#include "tests/support/BoardFixture.h"

namespace Tests {
namespace {

// No explosions, so nothing refills the shooter.
constexpr const char* NoExplosions = R"({"ballSetting": {"explosiveLimit": 100}})";

// Plays the shooter in the loaded board scene and checks what it reports and where its balls end
// up. The recorder keeps the events as text lines and the fired balls as references, and the tests
// clear it when only what follows should count. The ammunition left excludes the ball in the
// barrel and the one in the box, so a game of 20 starts at 18. A shot moves the box ball towards
// the barrel and refuses further shots until it is ready, so tests firing in a row must wait in
// between.
class BallShooterTest : public BoardFixture {};

TEST_F(BallShooterTest, AGameFiresTwentyBallsAndThenRunsOut) {
    LoadAndStart(NoExplosions);
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"added 19 20", "board created"}));
    EXPECT_EQ(Shooter().RemainedAmmo(), 18);
    ASSERT_NE(Shooter().CurrentBall(), nullptr);
    ASSERT_NE(Shooter().NextBall(), nullptr);
    recorder->Clear();

    std::vector<std::string> expected;
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        // Taken before the shot, because firing makes the box ball the current one.
        Ball* barrel = Shooter().CurrentBall();
        // The sideways part cycles through -0.4, 0, 0.4, 0.8 and -0.8, so the balls don't all
        // follow one line.
        ShootWhenReady(2.0f, 0.4f * static_cast<float>(n % 5 - 2));
        ASSERT_EQ(recorder->shotBalls.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(recorder->shotBalls.back().Get(), barrel);
        // Counts down from 18 at the first shot to 0 at the 19th. The 20th fires the last ball
        // from the barrel with nothing queued, so it reports 0 again and not -1.
        expected.push_back("shot " + std::to_string(n <= 19 ? 19 - n : 0));
        if (n == 19) {
            EXPECT_EQ(Shooter().NextBall(), nullptr);
            EXPECT_NE(Shooter().CurrentBall(), nullptr);
        }
    }
    expected.push_back("out");
    // Grey balls may destroy others on the way; only the shooter's lines matter here.
    std::vector<std::string> shooterLines;
    // A line counts if it starts with the given word. Lines with "added" are kept although none is
    // expected, so that an unwanted refill breaks the comparison.
    for (const auto& line : recorder->lines)
        if (line.rfind("shot", 0) == 0 || line == "out" || line.rfind("added", 0) == 0)
            shooterLines.push_back(line);
    EXPECT_EQ(shooterLines, expected);
    EXPECT_EQ(Shooter().CurrentBall(), nullptr);
    EXPECT_EQ(Shooter().NextBall(), nullptr);
    EXPECT_EQ(Shooter().RemainedAmmo(), 0);

    // Every fired ball still on the board is listed by the spawner.
    int present = 0;
    for (const auto& shot : recorder->shotBalls) {
        // The reference turns empty once its ball has been destroyed, and such a ball has no place
        // in the spawner's list.
        if (!shot)
            continue;
        ++present;
        bool listed = false;
        for (const auto& entry : Spawner().SpawnedBalls())
            listed = listed || entry == shot;
        EXPECT_TRUE(listed);
    }
    // Without this the loop could pass without having checked a single ball.
    EXPECT_GT(present, 0);
}

TEST_F(BallShooterTest, AReleaseFiresFromTheMinimumShotDistanceOn) {
    struct Case {
        float distance;
        bool fires;
    };
    for (const Case c : {Case{0.5f, true}, Case{0.49f, false}, Case{3.0f, true}}) {
        SCOPED_TRACE(c.distance);
        // A new scene for each case, so that a gun still reloading from the case before can't be
        // the reason for a refusal.
        LoadAndStart(R"({"ballShooterSetting": {"minShootDistance": 0.5}})");
        recorder->Clear();
        // The end at z -6.5 is exact in a float, so the first case tests a distance equal to the
        // minimum.
        parts.board.input->OnEndDragging.Raise({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -6.0f - c.distance});
        EXPECT_EQ(recorder->Count("shot 18"), c.fires ? 1 : 0);
        EXPECT_EQ(Shooter().IsShootable(), !c.fires);
    }
}

TEST_F(BallShooterTest, TheBallFliesOppositeToThePullWithTheClampedForce) {
    // Shipped: velocity change, multiplier 3, force clamped into [1.5, 4].
    struct Case {
        const char* what;
        Vector3 end; // the press is at (0, 0, -6)
        Vector3 velocity;
    };
    // The pull's length is clamped first and then multiplied. A pull of (-3, 0, -4) is 5 long, is
    // cut to 4 and gives speed 12, split 0.6 to 0.8 into 7.2 and 9.6. The pull of 0.6 is raised to
    // 1.5 and gives 4.5, as does the sideways one, about 1.41 long.
    const Case cases[] = {
        {"straight back", {0.0f, 0.0f, -8.0f}, {0.0f, 0.0f, 6.0f}},
        {"diagonal, above the upper clamp", {-3.0f, 0.0f, -10.0f}, {7.2f, 0.0f, 9.6f}},
        {"below the lower clamp", {0.0f, 0.0f, -6.6f}, {0.0f, 0.0f, 4.5f}},
        {"ahead of the press: sideways", {1.0f, 0.0f, -5.0f}, {-4.5f, 0.0f, 0.0f}},
        {"straight ahead: no direction", {0.0f, 0.0f, -4.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadAndStart();
        Ball* ball = Shooter().CurrentBall();
        ASSERT_NE(ball, nullptr);
        recorder->Clear();
        parts.board.input->OnEndDragging.Raise({0.0f, 0.0f, -6.0f}, c.end);
        // Counted as a shot in every case, and the reload starts.
        EXPECT_EQ(recorder->lines, std::vector<std::string>{"shot 18"});
        EXPECT_EQ(recorder->shotBalls.front().Get(), ball);
        EXPECT_FALSE(Shooter().IsShootable());
        const Vector3 v = ball->RigidBody()->Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
        // The ball waits in the barrel as a kinematic body, so the shot has to hand it over to the
        // physics.
        EXPECT_FALSE(ball->BallPhysicHandler()->IsKinematic());
        EXPECT_TRUE(ball->BallPhysicHandler()->UsingPhysic());
    }
}

TEST_F(BallShooterTest, ShotsAreRefusedUntilTheNextBallHasMovedInAndGrown) {
    LoadAndStart(NoExplosions);
    recorder->Clear();
    Ball* box = Shooter().NextBall();
    ASSERT_NE(box, nullptr);
    // In the box the ball is shown at two thirds of its size, so 1.5 times its present scale is
    // the size it must reach.
    const Vector3 templateScale = box->GetTransform().LocalScale() * 1.5f;

    Drag({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -8.0f});
    // Released while the gun is still reloading, so it must leave no second shot line.
    Drag({0.0f, 0.0f, -6.0f}, {0.5f, 0.0f, -8.0f});
    EXPECT_EQ(recorder->lines, std::vector<std::string>{"shot 18"});
    EXPECT_FALSE(Shooter().IsShootable());
    // The box ball becomes the current one at once, before it has arrived, so a current ball alone
    // doesn't mean that the gun can fire. Its collider stays off until then.
    EXPECT_EQ(Shooter().CurrentBall(), box);
    EXPECT_FALSE(box->GetComponent<Engine::Collider>()->Enabled());

    ASSERT_TRUE(RunUntil([&] { return Shooter().IsShootable(); }, 3.0));
    const Vector3 barrel = setting->BallShooterSetting().BarrelPosition();
    EXPECT_NEAR(box->GetTransform().Position().z, barrel.z, 1e-3f);
    EXPECT_NEAR(box->GetTransform().LocalScale().x, templateScale.x, 1e-3f);
    EXPECT_TRUE(box->GetComponent<Engine::Collider>()->Enabled());
    EXPECT_TRUE(box->BallPhysicHandler()->IsKinematic());

    Drag({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, -8.0f});
    EXPECT_EQ(recorder->Count("shot 17"), 1);
}

/// Explodes a ball of the board with `score`, as a fusion reaching the limit would.
void ExplodeBoardBall(BoardFixture& fixture, std::vector<Ball*> balls, int score) {
    // A failed ASSERT only leaves this helper, and the calling test goes on.
    ASSERT_FALSE(balls.empty());
    (void)fixture;
    // The score must be set before the explosion, because it decides how many balls the shooter
    // gets: 5 here. Explode is called directly, so the limit of 100 doesn't stand in the way.
    balls.front()->SetCurrentScore(score);
    balls.front()->BallMovement()->Explode();
}

TEST_F(BallShooterTest, AnExplosionWhileTheLastBallWaitsFillsTheBoxAndStartsNoGameOver) {
    LoadAndStart(R"({"ballSetting": {"explosiveLimit": 100}, "ballShooterSetting": {"defaultAmmoSize": 2}})");
    // The first number is what is left after the barrel has taken a ball, the second how many were
    // added.
    EXPECT_EQ(recorder->Count("added 1 2"), 1);
    ShootWhenReady();
    EXPECT_EQ(Shooter().NextBall(), nullptr); // the last ball moves into the barrel
    recorder->Clear();

    ExplodeBoardBall(*this, PresentBoardBalls(), 5);
    // The five balls after the barrel ball: one in the box, four queued.
    EXPECT_EQ(recorder->Count("added 5 5"), 1);
    EXPECT_NE(Shooter().NextBall(), nullptr);
    // The barrel was still occupied, so all five were left over and one of them went into the box.
    EXPECT_EQ(Shooter().RemainedAmmo(), 4);

    ShootWhenReady();
    EXPECT_EQ(recorder->Count("out"), 0);
    EXPECT_FALSE(parts.board.boardState->IsGameOverPending());
}

TEST_F(BallShooterTest, AnExplosionAfterRunningOutRefillsTheGunAndCancelsTheGameOver) {
    LoadAndStart(R"({"ballSetting": {"explosiveLimit": 100}, "ballShooterSetting": {"defaultAmmoSize": 1}})");
    EXPECT_EQ(recorder->Count("added 0 1"), 1);
    EXPECT_EQ(Shooter().NextBall(), nullptr);
    ShootWhenReady();
    EXPECT_EQ(recorder->lines.back(), "out");
    EXPECT_TRUE(parts.board.boardState->IsGameOverPending());

    RunSeconds(2.0);
    recorder->Clear();
    ExplodeBoardBall(*this, PresentBoardBalls(), 5);
    // This time the barrel is empty and takes one of the five, and the box takes another, which
    // leaves 3 queued.
    EXPECT_EQ(recorder->Count("added 4 5"), 1);
    // Barrel and box are refilled at once; the barrel ball is ready.
    ASSERT_NE(Shooter().CurrentBall(), nullptr);
    EXPECT_NE(Shooter().NextBall(), nullptr);
    EXPECT_TRUE(Shooter().IsShootable());
    EXPECT_EQ(Shooter().RemainedAmmo(), 3);
    EXPECT_FALSE(parts.board.boardState->IsGameOverPending());

    // Keeps the game running so that a countdown that was still alive could end and show up as a
    // destroyed board.
    RunSeconds(6.0);
    EXPECT_EQ(recorder->Count("board destroyed"), 0);
    EXPECT_EQ(parts.gameManager->GameState(), MainGame::Flow::GameState::Playing);
    EXPECT_TRUE(parts.board.input->GameStartFlag());
}

} // namespace
} // namespace Tests
