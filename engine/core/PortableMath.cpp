#include "engine/core/PortableMath.h"

#include <cmath>

namespace Engine::Math {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double halfPi = 1.57079632679489661923;
constexpr double quarterPi = 0.78539816339744830962;
constexpr double twoOverPi = 0.63661977236758134308;
// pi / 2 in two parts: the first has 33 significant bits, so a quadrant count below 2^20 times it is exact.
constexpr double halfPiHigh = 1.57079632673412561417e+00;
constexpr double halfPiLow = 6.07710050650619224932e-11;
// ln 2 in two parts, the first with trailing zero bits for the same reason.
constexpr double ln2High = 6.93147180369123816490e-01;
constexpr double ln2Low = 1.90821492927058770002e-10;
constexpr double invLn2 = 1.44269504088896338700e+00;

/// sin r for |r| <= pi / 4: its Taylor series to r^17 (the next term is below 1e-16 of the result).
double SinKernel(double r) {
    const double z = r * r;
    const double p =
        -1.0 / 6.0 +
        z * (1.0 / 120.0 +
             z * (-1.0 / 5040.0 + z * (1.0 / 362880.0 +
                                       z * (-1.0 / 39916800.0 + z * (1.0 / 6227020800.0 +
                                                                     z * (-1.0 / 1307674368000.0 +
                                                                          z * (1.0 / 355687428096000.0)))))));
    return r + r * z * p;
}

/// cos r for |r| <= pi / 4: its Taylor series to r^18.
double CosKernel(double r) {
    const double z = r * r;
    const double p =
        1.0 / 24.0 +
        z * (-1.0 / 720.0 + z * (1.0 / 40320.0 +
                                 z * (-1.0 / 3628800.0 + z * (1.0 / 479001600.0 +
                                                              z * (-1.0 / 87178291200.0 +
                                                                   z * (1.0 / 20922789888000.0 +
                                                                        z * (-1.0 / 6402373705728000.0)))))));
    return 1.0 - 0.5 * z + z * z * p;
}

/// x = quadrant * pi / 2 + r with |r| <= pi / 4 (about; exact quadrants for |x| below a million).
double Reduce(double x, long long& quadrant) {
    const double k = std::floor(x * twoOverPi + 0.5);
    quadrant = static_cast<long long>(std::fmod(k, 4.0));
    if (quadrant < 0)
        quadrant += 4;
    return (x - k * halfPiHigh) - k * halfPiLow;
}

bool IsOddInteger(double y) {
    return std::floor(y) == y && std::fabs(std::fmod(y, 2.0)) == 1.0;
}

} // namespace

double Sin(double x) {
    if (!std::isfinite(x))
        return x - x; // NaN
    if (x == 0.0)
        return x; // keeps the sign of zero
    long long quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
    case 0:
        return SinKernel(r);
    case 1:
        return CosKernel(r);
    case 2:
        return -SinKernel(r);
    default:
        return -CosKernel(r);
    }
}

double Cos(double x) {
    if (!std::isfinite(x))
        return x - x;
    long long quadrant = 0;
    const double r = Reduce(x, quadrant);
    switch (quadrant) {
    case 0:
        return CosKernel(r);
    case 1:
        return -SinKernel(r);
    case 2:
        return -CosKernel(r);
    default:
        return SinKernel(r);
    }
}

double Tan(double x) {
    if (!std::isfinite(x))
        return x - x;
    if (x == 0.0)
        return x;
    long long quadrant = 0;
    const double r = Reduce(x, quadrant);
    // tan(r + k pi / 2) is tan r for even k and -1 / tan r for odd k.
    return quadrant % 2 == 0 ? SinKernel(r) / CosKernel(r) : -CosKernel(r) / SinKernel(r);
}

double Atan(double x) {
    if (std::isnan(x))
        return x;
    double t = std::fabs(x);
    const bool inverted = t > 1.0;
    if (inverted)
        t = 1.0 / t;
    // Two halvings of the angle (tan(a / 2) = t / (1 + sqrt(1 + t^2))) bring t below tan(pi / 16) = 0.2,
    // where the series converges fast.
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    double series = 1.0 / 23.0;
    for (int n = 21; n >= 1; n -= 2)
        series = 1.0 / n - z * series;
    double angle = 4.0 * t * series;
    if (inverted)
        angle = halfPi - angle;
    return std::signbit(x) ? -angle : angle;
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (y == 0.0)
        return std::signbit(x) ? std::copysign(pi, y) : y;
    if (x == 0.0)
        return std::copysign(halfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y))
            return std::copysign(x > 0.0 ? quarterPi : 3.0 * quarterPi, y);
        return std::copysign(x > 0.0 ? 0.0 : pi, y);
    }
    if (std::isinf(y))
        return std::copysign(halfPi, y);
    const double angle = Atan(y / x);
    if (x > 0.0)
        return angle;
    return y > 0.0 ? angle + pi : angle - pi;
}

double Asin(double x) {
    if (!(std::fabs(x) <= 1.0))
        return (x - x) / (x - x); // NaN
    return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
    if (!(std::fabs(x) <= 1.0))
        return (x - x) / (x - x);
    return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Exp(double x) {
    if (std::isnan(x))
        return x;
    if (x > 709.782712893384)
        return HUGE_VAL;
    if (x < -745.1332191019412)
        return 0.0;
    const double k = std::floor(x * invLn2 + 0.5);
    const double r = (x - k * ln2High) - k * ln2Low; // |r| <= ln 2 / 2
    // e^r by its Taylor series to r^14.
    double series = 1.0;
    for (int n = 14; n >= 2; --n)
        series = 1.0 + r * series / n;
    return std::ldexp(1.0 + r * series, static_cast<int>(k));
}

double Log(double x) {
    if (std::isnan(x) || x < 0.0)
        return (x - x) / (x - x);
    if (x == 0.0)
        return -HUGE_VAL;
    if (std::isinf(x))
        return x;
    int exponent = 0;
    double m = std::frexp(x, &exponent); // x = m * 2^exponent, m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        --exponent;
    }
    // log m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172: its series to s^21.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double series = 1.0 / 21.0;
    for (int n = 19; n >= 1; n -= 2)
        series = 1.0 / n + z * series;
    const double e = exponent;
    return e * ln2High + (2.0 * s * series + e * ln2Low);
}

double Pow(double x, double y) {
    if (y == 0.0 || x == 1.0)
        return 1.0;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    if (x == 0.0) {
        if (y > 0.0)
            return IsOddInteger(y) ? x : 0.0;
        return IsOddInteger(y) ? std::copysign(HUGE_VAL, x) : HUGE_VAL;
    }
    if (x < 0.0) {
        if (std::floor(y) != y)
            return (x - x) / (x - x);
        const double magnitude = Exp(y * Log(-x));
        return IsOddInteger(y) ? -magnitude : magnitude;
    }
    return Exp(y * Log(x));
}

} // namespace Engine::Math
