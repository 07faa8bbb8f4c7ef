/*
 * Checks how a rigidbody and its transform keep each other in step: a simulated body writes its
 * pose to the transform, a kinematic one takes its pose from it. Most tests place balls and walls
 * in the fixture's scene, activate it, set velocities or poses, run a number of fixed steps and
 * compare the result with hand-worked numbers or with the log of contacts. A step lasts 0.02 s, so
 * a body at 1 unit/s moves 0.02 units in each. The last test drives a whole application frame by
 * frame instead, to bring in the time scale.
 */
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <bit>
#include <cstdint>

namespace Tests {
namespace {

using namespace Engine;

using Rigidbodies = PhysicsFixture;

TEST_F(Rigidbodies, SimulatedBodyWritesItsPoseBackToTheTransformEveryStep) {
    // Balls live under a turned, scaled holder; the world pose must come out right for each of them.
    GameObject& holder = scene.CreateGameObject("holder");
    holder.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    holder.GetTransform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    holder.GetTransform().SetLocalScale(Vector3(2.0f));
    std::vector<GameObject*> balls;
    for (int i = 0; i < 2; ++i) {
        GameObject& ball = Ball("ball", Vector3(10.0f, 0.0f, 5.0f * static_cast<float>(i)));
        // Parenting comes after placing, and the expected values below count on the ball keeping
        // its world position through it, despite the holder's offset, turn and scale.
        ball.GetTransform().SetParent(&holder.GetTransform());
        balls.push_back(&ball);
    }
    scene.Activate();
    for (GameObject* ball : balls) {
        auto& body = *ball->GetComponent<Rigidbody>();
        body.SetVelocity(Vector3(1.0f, 0.0f, 2.0f));
        body.SetAngularVelocity(Vector3(0.0f, 1.0f, 0.0f));
        // With no angular drag the turn is simply rate times time: 1 rad/s over 10 steps of 0.02 s
        // gives 0.2 rad. The same 0.2 s moves each ball by 0.2 in x and 0.4 in z.
        body.SetAngularDrag(0.0f);
    }
    Steps(10);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const Transform& t = balls[i]->GetTransform();
        EXPECT_NEAR(t.Position().x, 10.2f, 1e-4f);
        EXPECT_NEAR(t.Position().z, 5.0f * static_cast<float>(i) + 0.4f, 1e-4f);
        EXPECT_NEAR(t.EulerAngles().y, 0.2f * Math::Rad2Deg, 1e-2f);
    }
}

TEST_F(Rigidbodies, WriteBackUnderAParentGivesTheBitsOfItsInverseMatrix) {
    // Balls at rest under a holder: each step hands Bullet their world positions and writes them back
    // through the holder's world-to-local matrix, which must give exactly what InverseTransformPoint gives
    // (Bullet's integration adds a zero move, which turns a -0 into +0). Between steps the holder changes,
    // or the balls move to another holder, so a pose of the old holder kept from the last step is wrong.
    GameObject& first = scene.CreateGameObject("first");
    GameObject& second = scene.CreateGameObject("second");
    std::vector<GameObject*> balls;
    const Vector3 spots[] = {{0.0f, 0.0f, 0.0f}, {1.25f, -0.5f, 3.0f}, {-7.3f, 2.1f, 0.01f}};
    for (const Vector3& spot : spots) {
        balls.push_back(&Ball("ball", spot, 0.1f));
        balls.back()->GetTransform().SetParent(&first.GetTransform());
    }
    scene.Activate();
    struct Case {
        const char* what;
        void (*change)(Transform& first, Transform& second, const std::vector<GameObject*>& balls);
    };
    // The changes pile up, since all cases share one scene: "moved" still has the half turn, and
    // the uneven scale applies to a holder already moved and turned. Reordering the cases changes
    // what each one covers.
    const Case cases[] = {
        {"at the origin", [](Transform&, Transform&, const std::vector<GameObject*>&) {}},
        {"half a turn, so the matrix has -0 in it",
         [](Transform& t, Transform&, const std::vector<GameObject*>&) {
             t.SetEulerAngles(Vector3(0.0f, 180.0f, 0.0f));
         }},
        {"moved", [](Transform& t, Transform&,
                     const std::vector<GameObject*>&) { t.SetPosition(Vector3(3.3f, -1.7f, 12.9f)); }},
        {"turned about a slanted axis",
         [](Transform& t, Transform&, const std::vector<GameObject*>&) {
             t.SetRotation(Math::AngleAxis(37.0f, glm::normalize(Vector3(1.0f, 2.0f, 3.0f))));
         }},
        {"scaled unevenly",
         [](Transform& t, Transform&, const std::vector<GameObject*>&) {
             t.SetLocalScale(Vector3(1.5f, 0.7f, 3.1f));
         }},
        {"the balls under another holder",
         [](Transform&, Transform& s, const std::vector<GameObject*>& b) {
             s.SetPosition(Vector3(-4.1f, 0.3f, 2.2f));
             s.SetEulerAngles(Vector3(10.0f, -65.0f, 5.0f));
             // The holder is posed before the balls are handed over, so its matrix differs from
             // that of the first holder by the time the next step writes back.
             for (GameObject* ball : b)
                 ball->GetTransform().SetParent(&s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(first.GetTransform(), second.GetTransform(), balls);
        // World positions are taken after the change and before the step, because moving a holder
        // carries its balls along. The balls are at rest, so the step must leave them at these
        // positions.
        std::vector<Vector3> world;
        for (GameObject* ball : balls)
            world.push_back(ball->GetTransform().Position() + Vector3(0.0f));
        Steps(1);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const Transform& t = balls[i]->GetTransform();
            // The parent is asked for afresh because the last case swaps it.
            const Vector3 expected = t.Parent()->InverseTransformPoint(world[i]);
            const Vector3 local = t.LocalPosition();
            // Comparing floats with == would accept -0 for +0 and hide the very difference the
            // half turn case is there to find, so the bits are compared instead.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(local[axis]),
                          std::bit_cast<std::uint32_t>(expected[axis]))
                    << "ball " << i << " axis " << axis << ": " << local[axis] << " against "
                    << expected[axis];
        }
    }
}

TEST_F(Rigidbodies, KinematicBodyFollowsItsTransformAndPushesSimulatedOnes) {
    GameObject& pusher = Ball("pusher", Vector3(-3.0f, 0.0f, 0.0f));
    GameObject& ball = Ball("ball", Vector3(0.0f));
    pusher.GetComponent<Rigidbody>()->SetIsKinematic(true);
    scene.Activate();
    for (int i = 1; i <= 100; ++i) {
        // Runs from -2.95 to 2.0 in steps of 0.05. Two balls touch when their centres are about
        // one unit apart, so contact begins near step 40, and the pushed ball should end near 3.
        const Vector3 next(-3.0f + 0.05f * static_cast<float>(i), 0.0f, 0.0f);
        // Alternating the two ways of moving shows that they can be mixed on one body without
        // either undoing the other.
        if (i % 2)
            pusher.GetTransform().SetPosition(next);
        else
            pusher.GetComponent<Rigidbody>()->MovePosition(next);
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 2.0f, 1e-5f) << "the kinematic body is not moved back";
    EXPECT_GT(ball.GetTransform().Position().x, 2.95f);
    // One lasting contact is logged once for each side. More entries would mean that the pair had
    // parted and met again on the way.
    EXPECT_EQ(log.size(), 2u);
}

// A swept move gives the kinematic body the speed of that move, which it passes on when it hits. A
// teleport has no speed, so the ball is only eased out of the overlap.
TEST_F(Rigidbodies, KinematicMovesSweepAndTeleportsDoNot) {
    struct Case {
        const char* how;
        void (*move)(GameObject& pusher, const Vector3& to);
        bool sweeps;
    };
    const Case cases[] = {
        {"transform", [](GameObject& p, const Vector3& to) { p.GetTransform().SetPosition(to); }, true},
        {"MovePosition",
         [](GameObject& p, const Vector3& to) { p.GetComponent<Rigidbody>()->MovePosition(to); }, true},
        {"SetPosition",
         [](GameObject& p, const Vector3& to) { p.GetComponent<Rigidbody>()->SetPosition(to); }, false},
    };
    // Objects of earlier cases stay in the scene, so each case gets its own lane 10 units further
    // along z.
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The centres start 1.2 apart, a gap of about 0.2. The move of 0.3 closes it and leaves
        // the two overlapping by about 0.1, so both kinds of move end in contact and only the
        // speed tells them apart.
        GameObject& pusher = Ball("pusher", Vector3(-1.2f, 0.0f, z));
        pusher.GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject& ball = Ball("ball", Vector3(0.0f, 0.0f, z));
        z += 10.0f;
        scene.Activate();
        Steps(1);
        c.move(pusher,
               pusher.GetTransform().Position() + Vector3(0.3f, 0.0f, 0.0f)); // 15 units/s over a step
        Steps(1);
        // The limits lie far from both outcomes: a sweep carries 0.3 / 0.02 = 15 units/s into the
        // hit, while pushing apart a small overlap must stay below 3.
        const float speed = ball.GetComponent<Rigidbody>()->Velocity().x;
        if (c.sweeps)
            EXPECT_GT(speed, 10.0f);
        else
            EXPECT_LT(speed, 3.0f);
    }
}

TEST_F(Rigidbodies, SwitchingKinematicStopsTheBodyAndReleasesItAtRestWhereItStands) {
    GameObject& ball = Ball("ball", Vector3(0.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
    Steps(1);
    // The velocity must read zero at once, before another step runs.
    body.SetIsKinematic(true);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));
    body.SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    Steps(3);
    EXPECT_EQ(ball.GetTransform().Position(), Vector3(0.0f, 0.0f, 5.0f));
    // The body must stay put after its release: the 3 units/s from before the switch are gone for
    // good, unlike those of a disabled body, which come back.
    body.SetIsKinematic(false);
    Steps(3);
    EXPECT_EQ(ball.GetTransform().Position(), Vector3(0.0f, 0.0f, 5.0f));
    // A velocity change ignores mass, so the body moves at 1 unit/s and one step takes it from 5
    // to 5.02. This shows that it is really simulated again and not merely still.
    body.AddForce(Vector3(0.0f, 0.0f, 1.0f), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().z, 5.02f, 1e-5f);
}

TEST_F(Rigidbodies, DisabledBodyLeavesItsColliderStaticAndKeepsItsVelocityForLater) {
    GameObject& ball = Ball("ball", Vector3(0.0f));
    GameObject& bullet = Ball("bullet", Vector3(-3.0f, 0.0f, 0.0f));
    scene.Activate();
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
    body.SetEnabled(false);
    // At 5 units/s for 40 steps the bullet would travel 4 units, from -3 to 1, if nothing were in
    // its way. Stopped by the ball at the origin, it cannot get much past -1.
    bullet.GetComponent<Rigidbody>()->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    Steps(40);
    EXPECT_EQ(ball.GetTransform().Position(), Vector3(0.0f)) << "a static collider is not pushed";
    EXPECT_LT(bullet.GetTransform().Position().x, -0.9f);
    EXPECT_EQ(log.size(), 2u);
    // The ball moves 0.02 in the first step without a new SetVelocity, so the velocity set before
    // the disabling was kept.
    body.SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.02f, 1e-5f);
}

TEST_F(Rigidbodies, RestingBodiesSleepAndWakeOnForcePositionAndContact) {
    GameObject& a = Ball("a", Vector3(0.0f));
    GameObject& b = Ball("b", Vector3(5.0f, 0.0f, 0.0f));
    scene.Activate();
    auto& bodyA = *a.GetComponent<Rigidbody>();
    auto& bodyB = *b.GetComponent<Rigidbody>();
    Steps(150); // over two seconds at rest
    ASSERT_TRUE(bodyA.IsSleeping());
    ASSERT_TRUE(bodyB.IsSleeping());

    // A force and SetPosition must wake the body right away, with no step between. The body is put
    // back to sleep after each so that the next call is tested on its own.
    bodyA.AddForce(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(bodyA.IsSleeping());
    bodyA.Sleep();
    EXPECT_TRUE(bodyA.IsSleeping());
    bodyA.SetPosition(Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(bodyA.IsSleeping());
    bodyA.Sleep();
    // A move made through the transform goes past the body, so the waking is checked only after a
    // step has had the chance to notice the new pose.
    a.GetTransform().SetPosition(Vector3(0.0f));
    Steps(1);
    EXPECT_FALSE(bodyA.IsSleeping()) << "game code moved it";

    bodyA.SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    // The gap to contact is about 4 units, which takes 40 steps at 5 units/s. The other 20 leave
    // time for the woken ball to move away.
    Steps(60);
    EXPECT_FALSE(bodyB.IsSleeping());
    EXPECT_GT(b.GetTransform().Position().x, 5.1f);
}

// Sleeping bodies are left out of the step's motion prediction; they must stay exactly where they fell
// asleep while others move, and take part again at once when something hits them.
TEST_F(Rigidbodies, SleepingBodiesStayPutAndWakeWhenHit) {
    GameObject& sleeper = Ball("sleeper", Vector3(0.0f));
    GameObject& rover = Ball("rover", Vector3(-4.0f, 0.0f, 3.0f));
    auto& sleeperBody = *sleeper.GetComponent<Rigidbody>();
    auto& roverBody = *rover.GetComponent<Rigidbody>();
    scene.Activate();
    Steps(150);
    ASSERT_TRUE(sleeperBody.IsSleeping());
    const Vector3 restingAt = sleeper.GetTransform().Position();
    const Quaternion restingTurn = sleeper.GetTransform().Rotation();

    roverBody.SetVelocity(Vector3(2.0f, 0.0f, 0.0f)); // passes by at a distance
    // In 100 steps the rover covers 4 units and ends level with the sleeper at x = 0, its nearest
    // point, still 3 units away in z.
    Steps(100);
    EXPECT_TRUE(sleeperBody.IsSleeping());
    // The comparison is exact on purpose: a sleeping body is not integrated, so not even rounding
    // may change its pose.
    EXPECT_EQ(sleeper.GetTransform().Position(), restingAt);
    EXPECT_EQ(sleeper.GetTransform().Rotation(), restingTurn);
    EXPECT_TRUE(Log("collision").empty());

    roverBody.SetPosition(Vector3(-3.0f, 0.0f, 0.0f));
    roverBody.SetVelocity(Vector3(4.0f, 0.0f, 0.0f));
    // From -3 the rover has about 2 units to go, or 25 steps at 4 units/s, which leaves 15 for the
    // sleeper to be knocked clear.
    Steps(40);
    EXPECT_EQ(Log("collision").size(), 2u);
    EXPECT_FALSE(sleeperBody.IsSleeping());
    EXPECT_GT(sleeper.GetTransform().Position().x, 0.5f);
    EXPECT_GT(sleeperBody.Velocity().x, 0.5f);
}

// The shooter's ball waits in the barrel, kinematic: it sleeps while nothing moves it, and must take part
// again as soon as something does.
TEST_F(Rigidbodies, StillKinematicBodiesSleepAndStillMeetWhatMoves) {
    GameObject& pusher = Ball("pusher", Vector3(-3.0f, 0.0f, 0.0f));
    GameObject& ball = Ball("ball", Vector3(0.0f));
    auto& pusherBody = *pusher.GetComponent<Rigidbody>();
    auto& ballBody = *ball.GetComponent<Rigidbody>();
    pusherBody.SetIsKinematic(true);
    scene.Activate();
    // 150 steps are 3 s, longer than the two seconds of rest Bullet asks for by default before a
    // body may sleep.
    Steps(150);
    ASSERT_TRUE(pusherBody.IsSleeping());
    ASSERT_TRUE(ballBody.IsSleeping());

    // Moved step by step into the sleeping ball, it wakes, sweeps and pushes the ball along.
    for (int i = 1; i <= 60; ++i) {
        pusher.GetTransform().SetPosition(Vector3(-3.0f + 0.05f * static_cast<float>(i), 0.0f, 0.0f));
        Steps(1);
        ASSERT_FALSE(pusherBody.IsSleeping()) << "step " << i;
    }
    EXPECT_EQ(Log("collision").size(), 2u);
    EXPECT_GT(ball.GetTransform().Position().x, 0.9f);
    // Unlike a simulated body, the kinematic one does not wait for seconds of rest: a single step
    // without a move is enough.
    Steps(1);
    EXPECT_TRUE(pusherBody.IsSleeping()) << "a step without a move leaves it still";

    // A ball rolling into the sleeping kinematic body bounces off it and does not move it.
    ballBody.SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    ballBody.SetVelocity(Vector3(-5.0f, 0.0f, 0.0f));
    Steps(50);
    // Two entries for the push and two for this new hit. The count includes the earlier ones
    // because the log is not cleared in between.
    EXPECT_EQ(Log("collision").size(), 4u);
    EXPECT_GT(ballBody.Velocity().x, 0.0f);
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.0f, 1e-5f);

    // Released where it sleeps, it is a simulated body that meets what it touches.
    ballBody.SetPosition(Vector3(0.8f, 0.0f, 0.0f));
    ballBody.SetVelocity(Vector3(0.0f));
    // Both bodies are asleep and overlap by about 0.2 at this point. Only the release can wake the
    // pair, so the pushing apart below depends on it.
    ballBody.Sleep();
    pusherBody.SetIsKinematic(false);
    EXPECT_FALSE(pusherBody.IsSleeping());
    Steps(20);
    EXPECT_LT(pusher.GetTransform().Position().x, -0.05f) << "the overlapping pair pushed apart";
}

TEST_F(Rigidbodies, SleepingBodiesMeetWhatIsPlacedOntoThem) {
    GameObject& ball = Ball("ball", Vector3(0.0f));
    GameObject& wall = Wall("wall", Vector3(5.0f, 0.0f, 0.0f), Vector3(1.0f));
    scene.Activate();
    Steps(150);
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());

    // A coin's trigger appears where the ball sleeps.
    GameObject& coin = Wall("coin", Vector3(0.0f, 0.0f, 0.6f), Vector3(1.0f));
    // The flag is set before any step runs, so the coin never acts as a solid box and the log
    // holds trigger entries only.
    coin.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    const std::vector<Received> entered{{"trigger", "ball", "coin"}, {"trigger", "coin", "ball"}};
    EXPECT_EQ(log, entered);
    // Lying inside a trigger must not keep the ball awake, and the wall has to find it asleep for
    // the next check to mean anything.
    Steps(150);
    ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());

    // A wall moved onto it pushes it away.
    wall.GetTransform().SetPosition(Vector3(0.8f, 0.0f, 0.0f));
    Steps(30);
    // The two trigger entries from before, and one for each side of the hit by the wall.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_LT(ball.GetTransform().Position().x, -0.1f);
}

TEST_F(Rigidbodies, FreezingYKeepsABallInThePlaneAgainstGravityAndContacts) {
    // Over the 60 steps gravity alone would drop a free ball by about 7 units, so a constraint
    // that fails shows clearly.
    scene.Physics().SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    GameObject& ball = Ball("ball", Vector3(0.0f, 1.0f, 0.0f));
    GameObject& ramp = Wall("ramp", Vector3(2.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 4.0f));
    // The tilted face pushes partly along y, which tests the constraint against contacts as well
    // as gravity.
    ramp.GetTransform().SetEulerAngles(Vector3(0.0f, 0.0f, 30.0f));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(body.LinearFactor(), Vector3(1.0f, 0.0f, 1.0f));
    scene.Activate();
    // The upward 2 units/s must be dropped too, since y is frozen. The 4 units/s along x carry the
    // ball into the ramp, and the two log entries prove that it got there.
    body.SetVelocity(Vector3(4.0f, 2.0f, 0.0f));
    Steps(60);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 1.0f);
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Rigidbodies, ColliderCentreOffsetsTheShape) {
    GameObject& ball = Ball("ball", Vector3(0.0f));
    // The centre is given in local space, so the later scale of 2 doubles the offset as well as
    // the radius.
    ball.GetComponent<SphereCollider>()->SetCenter(Vector3(0.0f, 0.0f, 1.0f));
    ball.GetTransform().SetLocalScale(Vector3(2.0f));
    scene.Activate();
    // No step has run yet: activating the scene must be enough for the ray to find the collider.
    RaycastHit hit;
    ASSERT_TRUE(
        scene.Physics().Raycast(Ray{Vector3(0.0f, 10.0f, 2.0f), Vector3(0.0f, -1.0f, 0.0f)}, 20.0f, ~0, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f); // centre (0, 0, 2), radius 1
    ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Steps(5);
    EXPECT_NEAR(ball.GetTransform().Position().x, 0.1f, 1e-4f);
    // The offset belongs to the shape alone. If it leaked into the write-back, the transform would
    // drift to z = 2.
    EXPECT_NEAR(ball.GetTransform().Position().z, 0.0f, 1e-4f);
}

using PhysicsTime = SceneFixture;

TEST_F(PhysicsTime, TimeScaleZeroStopsTheSimulation) {
    Application& app = App();
    GameObject* ball = nullptr;
    // The ball pointer is filled in when the scene is built, which has to happen inside LoadScene
    // because the next line uses it.
    app.RegisterScene("main", [&](Scene& scene) {
        scene.Physics().SetGravity(Vector3(0.0f));
        ball = &scene.CreateGameObject("ball");
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<SphereCollider>();
    });
    app.LoadScene("main");
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    for (int i = 0; i < 10; ++i)
        app.RunFrame(0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.2f, 1e-4f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        app.RunFrame(0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.2f, 1e-4f);
    // Half speed over ten frames of 0.02 s is 0.1 s of simulated time, so the ball goes from 0.2
    // to 0.3. It also shows that the velocity outlived the pause.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i)
        app.RunFrame(0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().x, 0.3f, 1e-4f);
}

} // namespace
} // namespace Tests
