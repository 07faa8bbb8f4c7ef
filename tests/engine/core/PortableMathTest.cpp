// The portable transcendental functions agree with the C library to within a few units in the last place
// of a double over the ranges the game uses and far beyond, and keep its answers at the edges (signed zeros,
// infinities, NaN, the quadrants of atan2, domain errors), so that switching to them changed no behaviour but
// the last bits.

#include "engine/core/PortableMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace Engine::Math;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

/// Relative error against the C library's value, with an absolute floor near zero.
void ExpectClose(double mine, double reference, const char* what, double x) {
    const double scale = std::max(std::fabs(reference), 1e-300);
    EXPECT_LE(std::fabs(mine - reference) / scale, 4e-15)
        << what << "(" << x << "): " << mine << " vs " << reference;
}

TEST(PortableMathTest, AgreesWithTheCLibraryOverWideRanges) {
    for (int i = -20000; i <= 20000; ++i) {
        const double x = i * 0.0037 + 1e-7 * i; // -74 to 74 rad, not on round multiples
        // Near a zero of sin or cos the relative error grows with any reduction; compare absolutely there.
        EXPECT_NEAR(Sin(x), std::sin(x), 4e-15 * std::max(1.0, std::fabs(x))) << x;
        EXPECT_NEAR(Cos(x), std::cos(x), 4e-15 * std::max(1.0, std::fabs(x))) << x;
        ExpectClose(Atan(x), std::atan(x), "atan", x);
        ExpectClose(Exp(x * 9.0), std::exp(x * 9.0), "exp", x * 9.0);
        if (x != 0.0 && std::fabs(std::cos(x)) > 1e-3) {
            EXPECT_NEAR(Tan(x) / std::tan(x), 1.0, 1e-11) << x;
        }
        const double t = i / 20000.0; // -1 to 1
        EXPECT_NEAR(Asin(t), std::asin(t), 4e-15) << t;
        EXPECT_NEAR(Acos(t), std::acos(t), 4e-15) << t;
        ExpectClose(Atan2(x, t), std::atan2(x, t), "atan2", x);
        ExpectClose(Atan2(t, x), std::atan2(t, x), "atan2", t);
        const double positive = std::exp(x / 3.0); // about 1e-11 to 5e10
        ExpectClose(Log(positive), std::log(positive), "log", positive);
        // exp(y log x): its error grows with |y log x| (here up to 74), still far below a float's step.
        const double power = std::pow(positive, t * 3.0);
        EXPECT_NEAR(Pow(positive, t * 3.0) / power, 1.0,
                    4e-15 * std::max(1.0, std::fabs(t * 3.0 * std::log(positive))))
            << "pow(" << positive << ", " << t * 3.0 << ")";
    }
    // The float overloads round the double result once, so they are within one float step of the library's.
    for (float x = -7.0f; x < 7.0f; x += 0.01f) {
        EXPECT_NEAR(Sin(x), std::sin(x), 1.2e-7f) << x;
        EXPECT_NEAR(Cos(x), std::cos(x), 1.2e-7f) << x;
    }
}

TEST(PortableMathTest, EdgesGiveTheCLibrarysAnswers) {
    struct Case {
        const char* what;
        double mine;
        double reference;
    };
    const Case cases[] = {
        {"sin(-0)", Sin(-0.0), -0.0},
        {"sin(inf)", Sin(inf), nan},
        {"cos(nan)", Cos(nan), nan},
        {"tan(0)", Tan(0.0), 0.0},
        {"atan(-inf)", Atan(-inf), -std::atan(inf)},
        {"atan2(0, -1)", Atan2(0.0, -1.0), std::atan2(0.0, -1.0)},
        {"atan2(-0, -1)", Atan2(-0.0, -1.0), std::atan2(-0.0, -1.0)},
        {"atan2(-0, 1)", Atan2(-0.0, 1.0), -0.0},
        {"atan2(1, 0)", Atan2(1.0, 0.0), std::atan2(1.0, 0.0)},
        {"atan2(-1, -1)", Atan2(-1.0, -1.0), std::atan2(-1.0, -1.0)},
        {"atan2(inf, -inf)", Atan2(inf, -inf), std::atan2(inf, -inf)},
        {"atan2(1, -inf)", Atan2(1.0, -inf), std::atan2(1.0, -inf)},
        {"asin(1)", Asin(1.0), std::asin(1.0)},
        {"acos(-1)", Acos(-1.0), std::acos(-1.0)},
        {"asin(1.5)", Asin(1.5), nan},
        {"exp(1000)", Exp(1000.0), inf},
        {"exp(-1000)", Exp(-1000.0), 0.0},
        {"exp(0)", Exp(0.0), 1.0},
        {"log(0)", Log(0.0), -inf},
        {"log(-1)", Log(-1.0), nan},
        {"log(1)", Log(1.0), 0.0},
        {"pow(0.5, 0)", Pow(0.5, 0.0), 1.0},
        {"pow(-2, 3)", Pow(-2.0, 3.0), -8.0},
        {"pow(-2, 0.5)", Pow(-2.0, 0.5), nan},
        {"pow(0, -1)", Pow(0.0, -1.0), inf},
        {"pow(-0, 3)", Pow(-0.0, 3.0), -0.0},
        {"pow(2, 10)", Pow(2.0, 10.0), 1024.0},
    };
    for (const Case& c : cases) {
        if (std::isnan(c.reference)) {
            EXPECT_TRUE(std::isnan(c.mine)) << c.what << " = " << c.mine;
            continue;
        }
        if (std::isinf(c.reference))
            EXPECT_EQ(c.mine, c.reference) << c.what;
        else
            EXPECT_NEAR(c.mine, c.reference, 1e-15 * std::max(1.0, std::fabs(c.reference))) << c.what;
        EXPECT_EQ(std::signbit(c.mine), std::signbit(c.reference)) << c.what << ": the sign of zero";
    }
}

} // namespace
