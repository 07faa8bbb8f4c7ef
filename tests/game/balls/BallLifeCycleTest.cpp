// A ball's movement and life: shooting, moving, growing, fusing, dying and exploding, with their events and
// death effects.

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/balls/BallPhysicHandler.h"
#include "tests/support/GameCoreFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tests;
using Engine::Vector3;

// Calls a ball's movement methods directly and checks the scale, position, velocity, announced
// events and effects that result. Settings read from short JSON texts fix durations and limits, so
// growth can be counted in frames. The recorder notes each event as it is raised, so score and id
// are compared as they were at that moment. Removal waits for the end of the frame: a ball may
// still be used after it dies or explodes, but not once the next Frames call has run.
class BallLifeCycleTest : public SceneTest {
protected:
    BallLifeCycleTest() { Load(); }
    int Effects() const {
        return static_cast<int>(Scene().FindObjectsOfType<Engine::ParticleSystem>().size());
    }

    // Growth takes 0.5 s: the growth steps below are counted for it.
    std::shared_ptr<MainGame::Settings::GamePlaySetting> settings =
        Settings(R"({"ballSetting": {"increaseSizeTime": 0.5}})");
    BallEventRecorder recorder;
};

TEST_F(BallLifeCycleTest, FusingAddsTheOtherScoreAndGrowsByAShareOfItsScale) {
    // The scores add up to 3, short of exploding, and the scale grows by a tenth of the absorbed
    // one: 0.3 + 0.1 * 0.2 = 0.32. The balls stand apart, so only the direct call fuses them.
    Ball& survivor = SpawnBall(BallType::Red, {0, 0, 0}, settings->BallSetting(), 2, 0.3f);
    Ball& absorbed = SpawnBall(BallType::Red, {2, 0, 0}, settings->BallSetting(), 1, 0.2f);
    survivor.BallMovement()->Fuse(absorbed);
    EXPECT_EQ(survivor.CurrentScore(), 3);
    EXPECT_EQ(absorbed.CurrentScore(), 1) << "fusing leaves the other ball to its own contact handling";
    Frames(40); // longer than the growth of 0.5 s
    EXPECT_NEAR(survivor.GetTransform().LocalScale().x, 0.3f + 0.1f * 0.2f, 1e-5f);
    EXPECT_NEAR(survivor.GetTransform().LocalPosition().y, 0.32f, 1e-5f)
        << "set on the board at its new size";
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(absorbed.IsAlive());
}

TEST_F(BallLifeCycleTest, FusingUpToTheLimitExplodesInTheSameCall) {
    auto limitFour = Settings(R"({"ballSetting": {"explosiveLimit": 4}})");
    Ball& survivor = SpawnBall(BallType::Blue, {0, 0, 0}, limitFour->BallSetting(), 2);
    Ball& absorbed = SpawnBall(BallType::Blue, {2, 0, 0}, limitFour->BallSetting(), 2);
    const int id = survivor.GetInstanceID();
    survivor.BallMovement()->Fuse(absorbed);
    // The scores 2 + 2 reach the limit of 4, and no frame has run since Fuse, so the event must
    // have been raised within the call.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].kind, "explode");
    EXPECT_EQ(recorder.events[0].ballId, id);
    EXPECT_EQ(recorder.events[0].score, 4) << "subscribers read the final score of the intact ball";
    EXPECT_EQ(Effects(), 1);

    Engine::Ref<Ball> gone(survivor);
    Frames(1);
    EXPECT_FALSE(gone) << "removed at the end of the frame";
}

TEST_F(BallLifeCycleTest, GrowthStepsThroughClampedFractionsThenSettlesAndCallsBack) {
    Ball& ball = SpawnBall(BallType::Yellow, {0, 0, 0}, settings->BallSetting(), 1, 1.0f);
    // Without this frame the first growth step, taken inside IncreaseSize, would use the frame
    // time of an earlier frame instead of 0.2 s.
    Frames(1, 0.2f); // every later step sees a frame time of 0.2 s
    ball.GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    int calls = 0;
    ball.BallMovement()->IncreaseSize(Vector3(2.0f), [&calls] { ++calls; });

    // IncreaseSizeTime 0.5: fractions 0.4, 0.8, then 1.0 (clamped from 1.2); the fourth step settles.
    const float expected[] = {1.4f, 1.8f, 2.0f};
    for (int step = 0; step < 3; ++step) {
        // The first step has already happened inside IncreaseSize, so only the later ones need a
        // frame. Each adds 0.2 / 0.5 = 0.4 to the fraction: 1 + 0.4 = 1.4, then 1.8, then 2.0.
        if (step > 0)
            Frames(1, 0.2f);
        EXPECT_NEAR(ball.GetTransform().LocalScale().x, expected[step], 1e-5f) << "step " << step + 1;
        EXPECT_EQ(calls, 0);
        EXPECT_FLOAT_EQ(ball.GetTransform().LocalPosition().y, 5.0f) << "height is fixed only at the end";
    }
    Frames(1, 0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(ball.GetTransform().LocalPosition().y, 2.0f);
    Frames(3, 0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BallLifeCycleTest, ANewGrowthRestartsFromThePartlyGrownScaleAndDropsTheFirstCallback) {
    Ball& ball = SpawnBall(BallType::Yellow, {0, 0, 0}, settings->BallSetting(), 1, 1.0f);
    Frames(1, 0.2f);
    int first = 0;
    int second = 0;
    ball.BallMovement()->IncreaseSize(Vector3(2.0f), [&first] { ++first; });
    Frames(1, 0.2f); // at 1.8
    // The scale is 1.8 after the step inside the first call and the frame that followed. The new
    // growth takes its own first step at once: 1.8 - 0.8 * 0.4 = 1.48.
    ball.BallMovement()->IncreaseSize(Vector3(1.0f), [&second] { ++second; });
    // Starts from 1.8 towards 1.0: fraction 0.4 of the way.
    EXPECT_NEAR(ball.GetTransform().LocalScale().x, 1.8f - 0.8f * 0.4f, 1e-5f);
    Frames(10, 0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(ball.GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(BallLifeCycleTest, AMoveWithACurvePastOneStopsAtTheTarget) {
    // The curve ends at 2, which taken as it is would carry the ball twice the distance: from z -5
    // towards -4.2 that is 1.6 instead of 0.8, ending at -3.4.
    auto overshoot =
        Settings(R"({"ballSetting": {"moveTime": 0.5, "moveAnimationCurve": [[0, 0], [1, 2]]}})");
    Ball& ball = SpawnBall(BallType::Green, {0, 0, -5}, overshoot->BallSetting());
    // Kinematic, so that gravity and contacts do not shift the ball while the move is measured.
    ball.BallPhysicHandler()->SetIsKinematic(true);
    const Vector3 target{0.0f, 0.25f, -4.2f};
    int calls = 0;
    ball.BallMovement()->Move(target, [&calls] { ++calls; });
    Frames(60);
    EXPECT_EQ(calls, 1);
    const Vector3 at = ball.RigidBody()->Position();
    EXPECT_NEAR(at.x, target.x, 1e-4f);
    EXPECT_NEAR(at.y, target.y, 1e-4f);
    EXPECT_NEAR(at.z, target.z, 1e-4f);
}

TEST_F(BallLifeCycleTest, ShootingPushesAlongTheDirectionAndSpinsAboutIt) {
    Ball& ball = SpawnBall(BallType::Purple, {0, 0, -4}, settings->BallSetting());
    Frames(1);
    ball.BallMovement()->Shoot({0.0f, 0.0f, 1.0f}, 6.0f, Engine::ForceMode::VelocityChange);
    // VelocityChange leaves the mass out, so a force of 6 gives a speed of 6 at once. The spin has
    // length 1, where a torque scaled by the force would give more.
    EXPECT_NEAR(ball.RigidBody()->Velocity().z, 6.0f, 1e-4f);
    EXPECT_NEAR(ball.RigidBody()->Velocity().x, 0.0f, 1e-4f);
    const Vector3 spin = ball.RigidBody()->AngularVelocity();
    EXPECT_NEAR(spin.z, 1.0f, 1e-4f) << "torque equals the direction, not multiplied by the force";
    EXPECT_NEAR(spin.x, 0.0f, 1e-4f);
    Frames(10);
    EXPECT_GT(ball.GetTransform().Position().z, -4.0f + 0.5f);
}

TEST_F(BallLifeCycleTest, DyingAnnouncesTheIntactBallSpawnsAColouredEffectAndRemovesItOnce) {
    Ball& ball = SpawnBall(BallType::Red, {1, 0, 2}, settings->BallSetting(), 3);
    // A colour the effect template does not already carry, so the test sees the ball colour it.
    ball.SetDeathEffectColor({0.1f, 0.2f, 0.3f, 1.0f});
    const int id = ball.GetInstanceID();
    Engine::Ref<Ball> ref(ball);

    ball.BallMovement()->Die();
    ball.BallMovement()->Die();     // a second sentence in the same frame
    ball.BallMovement()->Explode(); // and an explosion on top of it
    // Only the first of the three calls counts; the later ones must add neither an event nor a
    // second effect.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].kind, "destroyed");
    EXPECT_EQ(recorder.events[0].ballId, id);
    EXPECT_EQ(recorder.events[0].score, 3);
    EXPECT_EQ(recorder.events[0].type, BallType::Red);

    const auto effects = Scene().FindObjectsOfType<Engine::ParticleSystem>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->StartColor(), Engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_NEAR(effects[0]->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(effects[0]->GetTransform().Position().z, 2.0f, 1e-5f);
    // Without a parent, the effect is not taken along when the ball's object is destroyed.
    EXPECT_EQ(effects[0]->GetTransform().Parent(), nullptr);

    EXPECT_TRUE(ref) << "still there until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Effects(), 1) << "the effect outlives the ball";
}

TEST_F(BallLifeCycleTest, ADeathEffectWithoutParticlesSpawnsAsItIs) {
    // The ball is given the address of the template's root, so the template has to live until Die
    // has cloned it.
    Engine::Template plain("PlainEffect");
    Ball& ball = SpawnBall(BallType::Green, {0, 0, 0}, settings->BallSetting());
    ball.SetDeathEffect(&plain.Root());
    ball.BallMovement()->Die();
    EXPECT_NE(Scene().Find("PlainEffect(Clone)"), nullptr);
    EXPECT_EQ(Effects(), 0);
    ASSERT_EQ(recorder.events.size(), 1u);
}

} // namespace
