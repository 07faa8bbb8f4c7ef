// ForceInversion runs AddForce backwards: the push it names for a wanted speed gives that speed on a real
// body after one step, it and the forward rule undo each other in every mode, and the drag it names for a
// push stays within the drags a player can make.

#include "engine/physics/ForceInversion.h"

#include "tests/engine/physics/PhysicsFixture.h"

#include <ostream>
#include <string>

namespace Tests {
namespace {

using namespace Engine;

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores, as gtest demands.
struct InversionCase {
    std::string name;
    ForceMode mode;
    float mass;
};
// gtest finds this by argument-dependent lookup and prints the name on failure, so it must stay in
// the namespace of InversionCase.
void PrintTo(const InversionCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceInversionModes : public PhysicsFixture, public ::testing::WithParamInterface<InversionCase> {};

TEST_P(ForceInversionModes, ThePushForASpeedGivesThatSpeedAfterOneStep) {
    const InversionCase& c = GetParam();
    GameObject& ball = Ball("ball", Vector3(0.0f));
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetMass(c.mass);
    scene.Activate();
    // The body's own mass and step length must go in here. A speed of 3 at mass 2 takes a Force of
    // 3 * 2 / 0.02 = 300, but an Impulse of only 6.
    const float push = ForceInversion::ForceForSpeedChange(c.mode, 3.0f, c.mass, step);
    body.AddForce(Vector3(push, 0.0f, 0.0f), c.mode);
    Steps(1);
    EXPECT_NEAR(body.Velocity().x, 3.0f, 1e-4f);
}

TEST_P(ForceInversionModes, PushAndSpeedRoundTrip) {
    const InversionCase& c = GetParam();
    // Each value serves first as a push and then as a speed, so both orders of the two functions
    // are checked, with zero and a negative among them. The tolerance grows with the value: 1e-5
    // at 0, 3.85e-4 at 37.5.
    for (const float value : {0.0f, 0.25f, 4.0f, 37.5f, -6.0f}) {
        SCOPED_TRACE("value " + std::to_string(value));
        const float speed = ForceInversion::SpeedChange(c.mode, value, c.mass, step);
        EXPECT_NEAR(ForceInversion::ForceForSpeedChange(c.mode, speed, c.mass, step), value,
                    1e-5f * (1.0f + std::abs(value)));
        const float force = ForceInversion::ForceForSpeedChange(c.mode, value, c.mass, step);
        EXPECT_NEAR(ForceInversion::SpeedChange(c.mode, force, c.mass, step), value,
                    1e-5f * (1.0f + std::abs(value)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceInversionModes,
    ::testing::Values(InversionCase{"ForceOnAHeavyBall", ForceMode::Force, 2.0f},
                      InversionCase{"ForceOnALightBall", ForceMode::Force, 0.5f},
                      InversionCase{"AccelerationOnAHeavyBall", ForceMode::Acceleration, 2.0f},
                      InversionCase{"ImpulseOnAHeavyBall", ForceMode::Impulse, 2.0f},
                      InversionCase{"ImpulseOnALightBall", ForceMode::Impulse, 0.5f},
                      InversionCase{"VelocityChangeOnALightBall", ForceMode::VelocityChange, 0.5f}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// The drag is force / multiplier, then clamped: 30 / 20 = 1.5 stays, 4 / 20 = 0.2 rises to 0.5 and
// 100 / 20 = 5 falls to 3. A multiplier of zero or below is replaced by 1, so 2.5 with -4 stays
// 2.5.
TEST(ForceInversionPull, IsThePushOverTheMultiplierWithinTheDragsAPlayerMakes) {
    struct Case {
        const char* name;
        float force, multiplier, expected;
    };
    // Drags from 0.5 to 3 world units.
    const Case cases[] = {
        {"within the clamp", 30.0f, 20.0f, 1.5f},
        {"too short a drag is lengthened", 4.0f, 20.0f, 0.5f},
        {"too long a drag is shortened", 100.0f, 20.0f, 3.0f},
        {"no multiplier counts as one", 2.0f, 0.0f, 2.0f},
        {"a negative multiplier counts as one", 2.5f, -4.0f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(ForceInversion::PullForForce(c.force, c.multiplier, 0.5f, 3.0f), c.expected);
    }
}

} // namespace
} // namespace Tests
