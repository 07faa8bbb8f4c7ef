#pragma once
// Trigonometric, exponential and power functions that give the same bits on every machine: the desktop's C
// library and the browser build's differ in the last bit now and then, and one such bit in a ball's
// rotation sends a replay another way. These are worked out in double precision from additions,
// multiplications, divisions and square roots only (exactly rounded everywhere) and are accurate to a few
// units in the last place of a double (Pow to |y log x| times that); the float overloads round that once.
//
// The simulation (the game, its physics and the demo players) calls these, never std::sin and the like.
// Presentation that never feeds back into a game (meshes, effects, the camera) may use either.

namespace Engine::Math {

double Sin(double x);
double Cos(double x);
double Tan(double x);
/// The angle of (x, y) in radians, -pi to pi, with the C library's signs of zero and infinities.
double Atan2(double y, double x);
double Atan(double x);
/// For x in [-1, 1] (NaN outside).
double Asin(double x);
double Acos(double x);
double Exp(double x);
/// Natural logarithm; -infinity at 0, NaN below.
double Log(double x);
/// x to the power y, as std::pow for finite arguments (a negative x needs a whole y).
double Pow(double x, double y);

inline float Sin(float x) {
    return static_cast<float>(Sin(static_cast<double>(x)));
}
inline float Cos(float x) {
    return static_cast<float>(Cos(static_cast<double>(x)));
}
inline float Tan(float x) {
    return static_cast<float>(Tan(static_cast<double>(x)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Asin(float x) {
    return static_cast<float>(Asin(static_cast<double>(x)));
}
inline float Acos(float x) {
    return static_cast<float>(Acos(static_cast<double>(x)));
}
inline float Exp(float x) {
    return static_cast<float>(Exp(static_cast<double>(x)));
}
inline float Pow(float x, float y) {
    return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y)));
}

} // namespace Engine::Math
