// The board's population: the laid-out board and its spacing, the crowded board, balls added by
// explosions, and the board emptied ball by ball at the end of a game.

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/BoardFixture.h"

#include <algorithm>

namespace Tests {
namespace {

// Checks how a board is populated and emptied, running the spawner through whole scenes that the
// fixture loads from a JSON settings patch and a seed. The tests start a game, read the balls
// present or the spawner's own list, and compare positions, colours, counts and logged warnings
// with the settings. Where timing or events matter, they go by the fixture's recorder, whose lines
// and times share an index. The closing validation test needs no scene: it builds a bare template
// object and reads the errors logged for it.
class BallsSpawnerTest : public BoardFixture {};

TEST_F(BallsSpawnerTest, ANewBoardHoldsFiveToTenSpacedBallsOfTheFiveColours) {
    // The shipped settings spawn at the balls' own height, so the spacing is the distance on the board.
    constexpr const char* patch = "{}";
    std::vector<int> counts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        LoadAndStart(patch, seed);
        const auto balls = PresentBoardBalls();
        counts.push_back(static_cast<int>(balls.size()));
        EXPECT_GE(balls.size(), 5u);
        EXPECT_LE(balls.size(), 10u);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const Ball& ball = *balls[i];
            EXPECT_NE(ball.Type(), BallType::Grey);
            EXPECT_NE(ball.Type(), BallType::None);
            EXPECT_EQ(ball.CommonSetting(), &setting->BallSetting());
            EXPECT_NEAR(ball.GetTransform().LocalScale().x, 0.25f, 1e-6f);
            const Vector3 p = ball.GetTransform().Position();
            EXPECT_GE(p.x, -2.0f);
            EXPECT_LE(p.x, 2.0f);
            EXPECT_GE(p.z, -2.5f);
            EXPECT_LE(p.z, 3.5f);
            for (std::size_t j = 0; j < i; ++j) {
                // The gap grows with the earlier ball's world size: its half width plus 0.26. A
                // half width of 0.125 would demand centres at least 0.385 apart.
                const float clearance = balls[j]->Renderer()->WorldBounds().extents.x + 0.25f + 0.01f;
                EXPECT_GE(Engine::Math::Distance(balls[j]->GetTransform().Position(), p), clearance);
            }
        }
    }
    // At least two of the twelve seeds must give different counts, or the number of balls would
    // not depend on the seed at all.
    EXPECT_NE(*std::min_element(counts.begin(), counts.end()),
              *std::max_element(counts.begin(), counts.end()));

    // Equal bounds leave a single possible count, which also shows that the upper bound is
    // inclusive.
    LoadAndStart(R"({"ballsSpawnerSetting": {"minRandomBalls": 5, "maxRandomBalls": 5}})", 3);
    EXPECT_EQ(PresentBoardBalls().size(), 5u);
}

TEST_F(BallsSpawnerTest, NoTwoBallsOfAFreshBoardOverlapWithTheShippedSettings) {
    // The shipped file as it is: the spawn height must be the height the balls stand at, or the spacing test
    // measures across heights and lets balls overlap on the board.
    int boards = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // Loading and starting are separate here so that no frame runs before the positions are
        // read; the balls are measured exactly where they were laid out.
        Load("{}", seed);
        parts.gameManager->StartGame();
        const auto balls = PresentBoardBalls();
        bool overlap = false;
        for (std::size_t i = 0; i < balls.size() && !overlap; ++i)
            for (std::size_t j = 0; j < i && !overlap; ++j) {
                const Vector3 a = balls[i]->GetTransform().Position(),
                              b = balls[j]->GetTransform().Position();
                // Height is dropped from both points: two balls at the same x and z but one unit
                // apart in height count as 0 apart, not 1.
                const float onBoard =
                    Engine::Math::Distance(Vector3(a.x, 0.0f, a.z), Vector3(b.x, 0.0f, b.z));
                const float touching = balls[i]->Renderer()->WorldBounds().extents.x +
                                       balls[j]->Renderer()->WorldBounds().extents.x;
                // Balls that exactly touch pass; only a distance below the sum of the two half
                // widths is an overlap.
                if (onBoard < touching) {
                    ADD_FAILURE() << "seed " << seed << ": balls " << j << " and " << i << " overlap, "
                                  << onBoard << " apart on the board";
                    // Ends both loops, so a bad board reports one pair and the remaining seeds
                    // still run.
                    overlap = true;
                }
            }
        // And none of them fuses before the first shot.
        const std::size_t laidOut = balls.size();
        Frames(30);
        EXPECT_EQ(PresentBoardBalls().size(), laidOut) << "seed " << seed;
        ++boards;
    }
    EXPECT_EQ(boards, 300);
}

TEST_F(BallsSpawnerTest, ACrowdedBoardPutsTheBallAtTheOriginWithAWarningAndTheNextOneSearchesAgain) {
    Engine::LogCapture log;
    // Both ranges shrink to the single point (1, 1), so the first ball takes the only spot and the
    // other two cannot be placed.
    Load(R"({"ballsSpawnerSetting": {"minRandomBalls": 3, "maxRandomBalls": 3,
             "xBoundary": [1, 1], "zBoundary": [1, 1]}})");
    // Read the layout before the first physics step: balls at one spot may fuse.
    parts.gameManager->StartGame();
    const auto balls = PresentBoardBalls();
    ASSERT_EQ(balls.size(), 3u);
    // One warning for each of the two unplaced balls; the text must match the logged message
    // letter for letter, spelling included.
    const std::vector<std::string> warning(2, "Coundn't find a valid position to spawn a ball.");
    EXPECT_EQ(log.Warnings(), warning);
    const Vector3 first = balls[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(first.x, 1.0f);
    EXPECT_FLOAT_EQ(first.z, 1.0f);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(balls[i]->GetTransform().Position().x, 0.0f);
        EXPECT_FLOAT_EQ(balls[i]->GetTransform().Position().z, 0.0f);
    }
}

TEST_F(BallsSpawnerTest, AnExplosionAddsUpToMaxExplosiveSpawnBallsOfItsColour) {
    struct Case {
        int maxExplosiveSpawn;
        std::vector<int> possible;
    };
    for (const Case& c : {Case{2, {0, 1, 2}}, Case{0, {0}}}) {
        SCOPED_TRACE(c.maxExplosiveSpawn);
        // A crowded board, so that explosions without new balls do not empty it.
        LoadAndStart(R"({"ballsSpawnerSetting": {"minRandomBalls": 20, "maxRandomBalls": 20,
                         "maxExplosiveSpawn": )" +
                     std::to_string(c.maxExplosiveSpawn) + "}}");
        // Indexed by the number of balls an explosion added, 0 to 2.
        std::vector<int> seen(3, 0);
        for (int i = 0; i < 30; ++i) {
            // Fetched anew each round, since every explosion changes which balls are on the board.
            const auto balls = PresentBoardBalls();
            if (balls.empty())
                break;
            Ball& exploding = *balls.front();
            const BallType type = exploding.Type();
            // New balls are appended, so entries from this index on belong to this explosion. The
            // count holds only while Explode() leaves the older entries in the list.
            const std::size_t before = Spawner().SpawnedBalls().size();
            exploding.SetCurrentScore(5);
            exploding.BallMovement()->Explode();
            const std::size_t added = Spawner().SpawnedBalls().size() - before;
            // Must stop the test rather than just record a failure, because the value indexes a
            // vector of three on the next line.
            ASSERT_LE(added, 2u);
            ++seen[added];
            for (std::size_t k = before; k < Spawner().SpawnedBalls().size(); ++k)
                EXPECT_EQ(Spawner().SpawnedBalls()[k]->Type(), type);
            Frames(1);
        }
        for (int n = 0; n < 3; ++n) {
            const bool possible = std::find(c.possible.begin(), c.possible.end(), n) != c.possible.end();
            const int times = seen[static_cast<std::size_t>(n)];
            // Works in both directions: with a maximum of 2, each of 0, 1 and 2 must turn up at
            // least once, and with a maximum of 0 nothing but 0 may.
            EXPECT_EQ(times > 0, possible) << n << " balls added " << times << " times";
        }
    }
}

TEST_F(BallsSpawnerTest, AShotBallFusesWithABoardBallThatThenExplodesAndAddsBallsOfItsColour) {
    // One ball on the board; find a seed whose barrel ball is not grey.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        LoadAndStart(R"({"ballsSpawnerSetting": {"minRandomBalls": 1, "maxRandomBalls": 1}})", seed);
        if (Shooter().CurrentBall()->Type() != BallType::Grey)
            break;
    }
    Ball& target = *PresentBoardBalls().front();
    // Matching the barrel ball's colour lets the two fuse, and a score of 4 is one fusion short of
    // the 5 expected at the explosion.
    target.SetType(Shooter().CurrentBall()->Type());
    target.SetCurrentScore(4);
    target.RigidBody()->SetPosition({0.0f, target.GetTransform().Position().y, 0.0f});
    // The id and colour are copied before the shot, so the later checks do not have to touch a
    // ball that has exploded.
    const int targetId = target.GetInstanceID();
    const BallType colour = target.Type();
    // Drops the events of loading and starting, so the counts below cover the shot alone.
    recorder->Clear();

    ShootWhenReady(2.0f);
    ASSERT_EQ(Spawner().SpawnedBalls().size(), 2u); // the target and the shot ball
    ASSERT_TRUE(RunUntil([&] { return !recorder->explodedBalls.empty(); }, 3.0)) << "no explosion";
    EXPECT_EQ(recorder->explodedBalls.front().id, targetId);
    EXPECT_EQ(recorder->explodedBalls.front().score, 5);
    EXPECT_EQ(recorder->Count("ball destroyed"), 1); // the shot ball, absorbed
    EXPECT_EQ(recorder->Count("added 23 5"), 1);     // the refill: queue 17 + 5 and the box ball
    const auto& listed = Spawner().SpawnedBalls();
    // The target and the shot ball keep their entries, so added balls start at index 2, and at
    // most two of them make four.
    EXPECT_LE(listed.size(), 4u);
    for (std::size_t k = 2; k < listed.size(); ++k) {
        ASSERT_TRUE(listed[k]);
        EXPECT_EQ(listed[k]->Type(), colour);
    }
}

TEST_F(BallsSpawnerTest, TheDestroyedBoardIsEmptiedBallByBallWithItsDelay) {
    // With one ball of ammunition and an explosion limit out of reach, a single shot runs the
    // shooter dry and no refill stops the end of the game.
    LoadAndStart(R"({"ballSetting": {"explosiveLimit": 100}, "ballShooterSetting": {"defaultAmmoSize": 1}})");
    // A ball that left the board before the end costs no wait.
    PresentBoardBalls().front()->BallMovement()->Die();
    Frames(1);
    ShootWhenReady();
    ASSERT_TRUE(RunUntil([&] { return recorder->Count("board destroyed") == 1; }, 6.0));
    // Skips the removal recorded for the ball killed above, which would otherwise count as part of
    // the emptying.
    const auto start = static_cast<std::size_t>(
        std::find(recorder->lines.begin(), recorder->lines.end(), "board destroyed") -
        recorder->lines.begin());
    const std::size_t present = PresentBoardBalls().size() + 0;
    RunSeconds(3.0);

    std::vector<double> removals;
    for (std::size_t i = start; i < recorder->lines.size(); ++i)
        if (recorder->lines[i] == "ball destroyed")
            removals.push_back(recorder->times[i]);
    EXPECT_GT(present, 0u);
    const float delay = setting->BallsSpawnerSetting().DestroyDelayTime();
    for (std::size_t i = 1; i < removals.size(); ++i) {
        EXPECT_GE(removals[i] - removals[i - 1], delay - 1e-6);
        // A wait can end only on a frame, so each gap may exceed the delay by less than one frame;
        // 1e-6 absorbs rounding.
        EXPECT_LT(removals[i] - removals[i - 1], delay + FrameTime() + 1e-6);
    }
    EXPECT_TRUE(Spawner().SpawnedBalls().empty());
    EXPECT_TRUE(PresentBoardBalls().empty());
    EXPECT_FALSE(Spawner().IsDestroyingBalls());
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

TEST(BallsSpawnerValidation, ReportsEachMissingCompanionOnItsObject) {
    struct Case {
        bool withBoardState;
        bool withShooter;
        std::vector<std::string> missing;
    };
    // The missing names are listed in the order the errors must appear, since they are compared by
    // index.
    const Case cases[] = {
        {true, true, {}},
        {false, true, {"BoardStateHandler"}},
        {false, false, {"BoardStateHandler", "BallShooter"}},
    };
    for (const Case& c : cases) {
        Engine::Template board("Board");
        if (c.withShooter)
            board.Root().AddComponent<MainGame::Board::BallShooter>();
        if (c.withBoardState)
            board.Root().AddComponent<MainGame::Board::BoardStateHandler>();
        board.Root().AddComponent<MainGame::Board::BallsSpawner>();
        // Capturing starts only once the components are in place, so just the messages from the
        // OnValidate() call are counted.
        Engine::LogCapture log;
        board.Root().GetComponent<MainGame::Board::BallsSpawner>()->OnValidate();
        // Stops on a size mismatch, which keeps the indexing below within the captured errors.
        ASSERT_EQ(log.Errors().size(), c.missing.size());
        for (std::size_t i = 0; i < c.missing.size(); ++i)
            EXPECT_EQ(log.Errors()[i],
                      "Please add " + c.missing[i] + " component to the game object 'Board'.");
    }
}

} // namespace
} // namespace Tests
