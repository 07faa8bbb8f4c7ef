/*
 * Checks how a Rigidbody turns pushes and torques into speed under each ForceMode, and how
 * kinematic bodies, frozen axes, drag and gravity change the outcome. One table of modes, masses
 * and expected speeds feeds both parameterized tests; the torque test rescales its numbers.
 * Impulse and VelocityChange show in the velocity at once, while Force and Acceleration act during
 * the next step, so those tests read the velocity before and after stepping. Gravity is zero from
 * the fixture unless a test sets it.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <ostream>
#include <string>

namespace Tests {
namespace {

using namespace Engine;

// Expected speeds for a push of 4. At mass 0.5 a Force gives 4 / 0.5 * 0.02 = 0.16 after the step
// and nothing before it; an Impulse gives 4 / 0.5 = 8 at once and keeps it.
struct ForceCase {
    ForceMode mode;
    float mass;
    float expectedAtOnce; // speed change before any step
    float expectedAfterStep;
};

const char* ModeName(ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        return "Force";
    case ForceMode::Acceleration:
        return "Acceleration";
    case ForceMode::Impulse:
        return "Impulse";
    case ForceMode::VelocityChange:
        return "VelocityChange";
    }
    // A new mode needs a case above, since gtest does not accept "?" in the name of a
    // parameterized test.
    return "?";
}
/// The masses of the table: 2 (heavy) and 0.5 (light).
std::string ForceCaseName(const ForceCase& c) {
    // Only the side of 1 on which the mass falls shows in the name, so two rows of one mode need
    // masses on different sides to stay unique.
    return std::string(ModeName(c.mode)) + (c.mass > 1.0f ? "OnAHeavyBall" : "OnALightBall");
}
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << ForceCaseName(c);
}

class ForceModes : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {
protected:
    Rigidbody& FreeBall(float mass) {
        GameObject& ball = Ball("ball", Vector3(0.0f));
        auto& body = *ball.GetComponent<Rigidbody>();
        body.SetMass(mass);
        // The torque test expects the full angular speed after a step, which angular drag would
        // reduce.
        body.SetAngularDrag(0.0f);
        return body;
    }
};

// A push of 4 along x, or a turn of 1 about z, for one 0.02 s step. The ball of radius 0.5 has the inertia
// 0.4 * m * r^2 = 0.1 * m.
TEST_P(ForceModes, AddForceChangesVelocityByTheModesRule) {
    const ForceCase c = GetParam();
    Rigidbody& body = FreeBall(c.mass);
    scene.Activate();
    body.AddForce(Vector3(4.0f, 0.0f, 0.0f), c.mode);
    EXPECT_NEAR(body.Velocity().x, c.expectedAtOnce, 1e-5f);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, c.expectedAfterStep, 1e-5f);
    Steps(1); // a continuous force lasts one step only
    EXPECT_NEAR(body.Velocity().x, c.expectedAfterStep, 1e-5f);
    // The new velocity already moves the body in the step that changes it, so both steps count in
    // full: a Force at mass 2 gives 0.04 * 2 * 0.02 = 0.0016.
    EXPECT_NEAR(body.Position().x, c.expectedAfterStep * 2.0f * step, 1e-5f);
}

TEST_P(ForceModes, AddTorqueChangesAngularVelocityByTheModesRule) {
    const ForceCase c = GetParam();
    Rigidbody& body = FreeBall(c.mass);
    scene.Activate();
    const float inertia = 0.1f * c.mass;
    // Same rule with inertia in place of mass and 1 in place of 4.
    const bool massDependent = c.mode == ForceMode::Force || c.mode == ForceMode::Impulse;
    // Turns the table's speeds for a push of 4 into those for a torque of 1. With inertia 0.1 * m
    // the mass cancels and the factor is 1 / 0.1 / 4 = 2.5: a Force at mass 2 gives 0.04 * 2.5 =
    // 0.1, which is 1 / 0.2 * 0.02. The other two modes ignore inertia, so only the 4 is divided
    // out.
    const float scale = massDependent ? c.mass / inertia / 4.0f : 0.25f;
    body.AddTorque(Vector3(0.0f, 0.0f, 1.0f), c.mode);
    EXPECT_NEAR(body.AngularVelocity().z, c.expectedAtOnce * scale, 1e-4f);
    Steps(1);
    EXPECT_NEAR(body.AngularVelocity().z, c.expectedAfterStep * scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 2.0f, 0.0f, 0.04f},
                                           ForceCase{ForceMode::Force, 0.5f, 0.0f, 0.16f},
                                           ForceCase{ForceMode::Acceleration, 2.0f, 0.0f, 0.08f},
                                           ForceCase{ForceMode::Acceleration, 0.5f, 0.0f, 0.08f},
                                           ForceCase{ForceMode::Impulse, 2.0f, 2.0f, 2.0f},
                                           ForceCase{ForceMode::Impulse, 0.5f, 8.0f, 8.0f},
                                           ForceCase{ForceMode::VelocityChange, 2.0f, 4.0f, 4.0f},
                                           ForceCase{ForceMode::VelocityChange, 0.5f, 4.0f, 4.0f}),
                         [](const auto& info) { return ForceCaseName(info.param); });

using Forces = PhysicsFixture;

TEST_F(Forces, KinematicAndFrozenAxesIgnorePushes) {
    GameObject& held = Ball("held", Vector3(0.0f));
    GameObject& planar = Ball("planar", Vector3(5.0f, 0.0f, 0.0f));
    held.GetComponent<Rigidbody>()->SetIsKinematic(true);
    planar.GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
    scene.Activate();
    for (ForceMode mode :
         {ForceMode::Force, ForceMode::Acceleration, ForceMode::Impulse, ForceMode::VelocityChange}) {
        held.GetComponent<Rigidbody>()->AddForce(Vector3(1.0f, 1.0f, 1.0f), mode);
        planar.GetComponent<Rigidbody>()->AddForce(Vector3(1.0f, 1.0f, 1.0f), mode);
    }
    // Setting a velocity along the frozen axis must have no effect after stepping either. It is
    // added to the current velocity so that the 2 already gained along x and z is kept.
    planar.GetComponent<Rigidbody>()->SetVelocity(planar.GetComponent<Rigidbody>()->Velocity() +
                                                  Vector3(0, 3, 0));
    Steps(5);
    EXPECT_EQ(held.GetTransform().Position(), Vector3(0.0f));
    EXPECT_EQ(held.GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f));
    const Rigidbody& p = *planar.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(p.Velocity().y, 0.0f);
    EXPECT_FLOAT_EQ(p.Position().y, 0.0f);
    // On a 1 kg ball: impulse 1 + velocity change 1 + (force 1 + acceleration 1) over one step.
    EXPECT_NEAR(p.Velocity().x, 2.04f, 1e-5f);
    EXPECT_FLOAT_EQ(p.Velocity().x, p.Velocity().z);
}

TEST_F(Forces, DragSlowsByOnePlusDragEachSecond) {
    // drag d divides the speed by (1 + d * step) every step.
    GameObject& ball = Ball("ball", Vector3(0.0f));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetDrag(2.0f);
    scene.Activate();
    body.SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    Steps(50);
    // With drag 2 and a step of 0.02 the divisor is 1.04; after 50 steps about 1.41 of the 10 is
    // left.
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::pow(1.0f / 1.04f, 50.0f), 1e-3f);
}

TEST_F(Forces, GravityPullsOnlyBodiesThatUseIt) {
    scene.Physics().SetGravity(Vector3(0.0f, -10.0f, 0.0f));
    GameObject& falling = Ball("falling", Vector3(0.0f));
    GameObject& floating = Ball("floating", Vector3(5.0f, 0.0f, 0.0f));
    floating.GetComponent<Rigidbody>()->SetUseGravity(false);
    scene.Activate();
    Steps(50);
    // 50 steps of 0.02 make one second, so the speed equals the gravity.
    EXPECT_NEAR(falling.GetComponent<Rigidbody>()->Velocity().y, -10.0f, 1e-3f);
    EXPECT_EQ(floating.GetTransform().Position(), Vector3(5.0f, 0.0f, 0.0f));
}

} // namespace
} // namespace Tests
