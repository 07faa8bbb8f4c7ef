// The maths conventions the game relies on: Euler order, vector slerp, clamped lerp, angles, rounding,
// curves, colours and the shared random ranges.

#include "engine/core/Math.h"

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Random.h"

#include <glm/gtx/euler_angles.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// The tolerance is absolute and applies to each component separately, so an expected zero can be
// compared as well.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    // z = 90 turns x onto y; then x = 90 turns y onto z; then y = 90 turns z onto x.
    ExpectNear(Math::Euler(90.0f, 90.0f, 90.0f) * Vector3(1, 0, 0), {1, 0, 0});
    // Single axes pin down the sense of rotation: 90 about y takes z onto x, and 90 about x takes
    // z onto -y.
    ExpectNear(Math::Euler(0.0f, 90.0f, 0.0f) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Math::Euler(90.0f, 0.0f, 0.0f) * Vector3(0, 0, 1), {0, -1, 0});
    // The same as GLM's yaw-pitch-roll matrix.
    const Vector3 degrees(30.0f, -40.0f, 75.0f);
    // GLM takes the angles in the order y, x, z and in radians. The vector has w = 0 below, so
    // only the rotation counts.
    const glm::mat4 m =
        glm::eulerAngleYXZ(glm::radians(degrees.y), glm::radians(degrees.x), glm::radians(degrees.z));
    ExpectNear(Math::Euler(degrees) * Vector3(0.3f, 0.5f, -0.8f),
               Vector3(m * glm::vec4(0.3f, 0.5f, -0.8f, 0.0f)));
}

TEST(MathTest, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {-30, 0, 0}, {45, -120, 200}};
    for (const auto& degrees : cases) {
        // The angles may come back as other numbers for the same rotation, as the negative inputs
        // must, so the test checks the range of the numbers and compares what the rotations do to
        // a probe vector.
        const Vector3 back = Math::EulerAngles(Math::Euler(degrees));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        const Vector3 probe(0.2f, -0.7f, 0.4f);
        ExpectNear(Math::Euler(back) * probe, Math::Euler(degrees) * probe);
    }
}

TEST(MathTest, SlerpTurnsDirectionAndLerpsLength) {
    // Length and direction are interpolated separately: halfway between lengths 1 and 2 is 1.5,
    // and halfway between x and z is 45 degrees, which gives sqrt(0.5) on both axes.
    ExpectNear(Math::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
    // Multiples of each other interpolate linearly; the fraction is clamped.
    ExpectNear(Math::Slerp({1, 1, 1}, {3, 3, 3}, 0.25f), {1.5f, 1.5f, 1.5f});
    // The fractions 1.7 and -1 are clamped to 1 and 0, so they give the end points exactly as
    // passed in.
    ExpectNear(Math::Slerp({1, 0, 0}, {0, 0, 2}, 1.7f), {0, 0, 2});
    ExpectNear(Math::Slerp({1, 0, 0}, {0, 0, 2}, -1.0f), {1, 0, 0});
    // A zero vector has no direction to turn from, so the result is the plain linear midpoint.
    ExpectNear(Math::Slerp({0, 0, 0}, {0, 0, 2}, 0.5f), {0, 0, 1});
    // Between opposite vectors the plane of the turn is arbitrary, so only the length and the
    // angle to the start are checked, not the vector itself.
    const Vector3 halfway = Math::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(Math::Magnitude(halfway), 1.0f, 1e-4f) << "opposite vectors still turn along some arc";
    EXPECT_NEAR(Math::Angle(halfway, {1, 0, 0}), 90.0f, 1e-2f);
}

TEST(MathTest, LerpClampsAndAngleIsUnsigned) {
    EXPECT_FLOAT_EQ(Math::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Math::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Math::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // The length of the second vector plays no part in the angle.
    EXPECT_NEAR(Math::Angle({1, 0, 0}, {0, 0, -3}), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-3f);
    // With a zero vector the angle is undefined; the convention is 0 and not NaN.
    EXPECT_FLOAT_EQ(Math::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

TEST(MathTest, RoundToIntHalvesGoToEven) {
    // Ties are what matters here: 1.5 and 2.5 both give 2, where rounding halves away from zero
    // would give 3 for the latter. 2.49 and 2.51 show that other values go to the nearest integer.
    const std::pair<float, int> cases[] = {{0.5f, 0},  {1.5f, 2},  {2.5f, 2},   {-0.5f, 0}, {-1.5f, -2},
                                           {2.49f, 2}, {2.51f, 3}, {-2.6f, -3}, {7.0f, 7}};
    for (auto [value, expected] : cases)
        EXPECT_EQ(Math::RoundToInt(value), expected) << value;
}

TEST(MathTest, CurvesPassThroughTheirKeys) {
    const auto linear = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    // A quarter of the way from 0 to 2 is 0.5.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 2.0f) << "held after the last key";
    const auto ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 1.0f);
    // The ease is symmetric, so it meets the straight line at the midpoint and lies below it near
    // the start.
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow at the start";
}

TEST(MathTest, ColoursParseFromNamesAndHex) {
    Color c;
    ASSERT_TRUE(Color::TryParse("#FF8000", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // The hex pair 80 is 128 of 255, slightly more than a half. No alpha digits are given, so
    // alpha is 1.
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(Color::TryParse("red", c));
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    // Two digits are too few for a colour, and an unknown name fails as well; both are reported
    // through the return value.
    EXPECT_FALSE(Color::TryParse("#12", c));
    EXPECT_FALSE(Color::TryParse("nope", c));
}

TEST(MathTest, APointInTheUnitSphereTakesItsDrawsInTheOrderXYZOnEveryCompiler) {
    // The camera shake's offsets come from here: builds that drew them in another order would shake the
    // camera differently, and a replayed tap mapped through the camera would hit elsewhere.
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        Engine::RandomGenerator draws(seed);
        // Three separate statements fix the order of the draws, whereas C++ leaves the order in
        // which function arguments are evaluated open.
        const float x = draws.Range(-1.0f, 1.0f);
        const float y = draws.Range(-1.0f, 1.0f);
        const float z = draws.Range(-1.0f, 1.0f);
        if (x * x + y * y + z * z > 1.0f)
            continue; // drawn again: only first draws that land inside tell the order
        // A fresh generator with the same seed starts at the same first draw. The comparison below
        // is exact, since equal draws give equal floats.
        Engine::RandomGenerator sphere(seed);
        const glm::vec3 p = sphere.InsideUnitSphere();
        EXPECT_EQ(p, glm::vec3(x, y, z)) << "seed " << seed;
        ++checked;
    }
    // A sphere fills about 52 percent of its cube, so some 26 of the 50 seeds should count. The
    // bound keeps the test from passing with hardly anything compared.
    EXPECT_GT(checked, 10) << "enough seeds whose first point is inside";
}

TEST(MathTest, RandomRangesAndSeeding) {
    Random::InitState(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(5, 11);
        ASSERT_GE(v, 5);
        ASSERT_LT(v, 11) << "the top of an int range is exclusive";
        // Both ends must turn up within 2000 draws: 5 as the inclusive bottom and 10 as the
        // highest value below the exclusive top.
        sawLow |= v == 5;
        sawHigh |= v == 10;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range gives its bottom";

    Random::InitState(7);
    // The same seed must give exactly the same value again, so there is no tolerance.
    const float first = Random::Value();
    Random::InitState(7);
    EXPECT_EQ(Random::Value(), first);
}

TEST(MathTest, AGeneratorOfItsOwnDrawsTheSharedSequenceWithoutTouchingIt) {
    Random::InitState(9);
    std::vector<int> shared;
    for (int i = 0; i < 50; ++i)
        shared.push_back(Random::Range(0, 1000));

    Random::InitState(9);
    // Its 50 draws happen after the shared generator was reseeded and before that one draws again,
    // so any disturbance would show in the last check.
    RandomGenerator own(9);
    std::vector<int> mine;
    for (int i = 0; i < 50; ++i)
        mine.push_back(own.Range(0, 1000));
    EXPECT_EQ(mine, shared) << "the same generator and mappings";
    EXPECT_EQ(Random::Range(0, 1000), shared[0])
        << "drawing from a generator of one's own leaves the game's alone";
}

} // namespace
