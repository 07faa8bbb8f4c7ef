#pragma once
// Vector, rotation and number helpers on GLM, with the game's conventions:
// - y is up; Euler angles are in degrees and are applied about z first, then x, then y;
// - interpolation fractions are clamped to [0, 1];
// - rounding to an integer goes to the nearest integer, halves to the even one.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

namespace Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

float Clamp01(float value);
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
/// a + b, held at the largest or smallest int instead of overflowing (scores that can only grow).
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
           : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                   : static_cast<int>(sum);
}
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
/// Spherical interpolation of two vectors: the direction turns from a's to b's along the shortest arc by the
/// fraction t (clamped) of the angle between them; the length goes linearly from |a| to |b|.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
/// Unsigned angle between two vectors in degrees, 0 to 180 (0 when either is zero).
float Angle(const Vector3& from, const Vector3& to);
/// Round to nearest, halves to even.
int RoundToInt(float value);
float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);

/// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
/// Euler angles in degrees (each in [0, 360)) of a rotation, in the same convention as Euler().
Vector3 EulerAngles(const Quaternion& rotation);
/// Rotation by `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);

inline const Vector3 Zero{0.0f, 0.0f, 0.0f};
inline const Vector3 One{1.0f, 1.0f, 1.0f};
inline const Vector3 Up{0.0f, 1.0f, 0.0f};
inline const Vector3 Right{1.0f, 0.0f, 0.0f};
inline const Vector3 Forward{0.0f, 0.0f, 1.0f};
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace Math
} // namespace Engine
