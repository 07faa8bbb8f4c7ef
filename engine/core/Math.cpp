/*
 * Interpolation, angle and rotation helpers for vectors and quaternions. Public angles are in
 * degrees and are converted to radians before they reach the portable trigonometric functions.
 * Euler and EulerAngles share one rotation order, so a change to either must be matched in the
 * other.
 */
#include "engine/core/Math.h"

#include "engine/core/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Engine::Math {

namespace {
/// glm::angleAxis with the portable sine and cosine (the axis of unit length).
Quaternion RadiansAboutAxis(float radians, const Vector3& axis) {
    // A quaternion stores the half angle: a turn of 90 degrees uses the sine and cosine of 45.
    const float half = radians * 0.5f;
    return Quaternion(Cos(half), axis * Sin(half));
}
} // namespace

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
// Tests min first, so an inverted range still has a result: Clamp(5, 10, 0) gives 10.
float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
float Magnitude(const Vector3& v) {
    return glm::length(v);
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    // Length is interpolated apart from direction: from (2,0,0) to (0,4,0) at t = 0.5 the length
    // is 3 and the turn 45 degrees, giving about (2.12, 2.12, 0).
    const float length = lengthA + (lengthB - lengthA) * t;
    if (lengthA < 1e-6f || lengthB < 1e-6f)
        return a + (b - a) * t; // no direction to turn: plain interpolation
    const Vector3 dirA = a / lengthA;
    const Vector3 dirB = b / lengthB;
    // Rounding can push the dot product of unit vectors just past 1, outside the arc cosine's
    // domain.
    const float cosine = std::clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    const float angle = Acos(cosine);
    if (angle < 1e-5f)
        return dirA * length;
    Vector3 axis = glm::cross(dirA, dirB);
    if (glm::length(axis) < 1e-6f) {
        // Parallel directions whose rounded cosine still left a tiny angle: nothing to turn.
        if (cosine > 0.0f)
            return dirA * length;
        // Opposite directions: any perpendicular axis is a shortest arc.
        axis = glm::cross(dirA, std::fabs(dirA.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
    }
    axis = glm::normalize(axis);
    const Quaternion turn = RadiansAboutAxis(angle * t, axis);
    return (turn * dirA) * length;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // A zero vector has no direction, so the angle is reported as 0 instead of dividing by zero.
    if (denominator < 1e-15f)
        return 0.0f;
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return Acos(cosine) * Rad2Deg;
}

int RoundToInt(float value) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(value));
}

Quaternion Euler(const Vector3& degrees) {
    const Quaternion qx = RadiansAboutAxis(degrees.x * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = RadiansAboutAxis(degrees.y * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = RadiansAboutAxis(degrees.z * Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz; // z first, then x, then y
}

Vector3 EulerAngles(const Quaternion& rotation) {
    // Decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[col][row]; R(1,2) = -sin(x)
    const float sinX = -m[2][1];
    float x, y, z;
    // Close to 90 degrees of x, from about 89.74 on, the y and z turns share an axis and cannot be
    // told apart. The other branch then sets z to 0 and gives the whole turn to y.
    if (std::fabs(sinX) < 0.99999f) {
        x = Asin(std::clamp(sinX, -1.0f, 1.0f));
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        x = sinX > 0 ? Pi / 2 : -Pi / 2;
        y = Atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = radians * Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0)
            d += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0;
        // -90 simply becomes 270.
        if (d >= 360.0f)
            d -= 360.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return RadiansAboutAxis(degrees * Deg2Rad, glm::normalize(axis));
}

} // namespace Engine::Math
