/*
 * Converts between a push and the speed change it causes, and from a push to a drag length.
 * ForceForSpeedChange undoes SpeedChange case by case, so the two switches must change together.
 */
#include "engine/physics/ForceInversion.h"

#include "engine/core/Assert.h"
#include "engine/core/Math.h"

namespace Engine::ForceInversion {

float SpeedChange(ForceMode mode, float value, float mass, float fixedStep) {
    ENGINE_ASSERT(mass > 0.0f && fixedStep > 0.0f, "a body has mass and a step takes time");
    switch (mode) {
    case ForceMode::Force:
        // A value of 10 on a mass of 2 over a step of 0.02 gives 0.1; the inverse turns that back
        // into 0.1 * 2 / 0.02 = 10.
        return value / mass * fixedStep;
    case ForceMode::Acceleration:
        return value * fixedStep;
    case ForceMode::Impulse:
        return value / mass;
    case ForceMode::VelocityChange:
        break;
    }
    return value;
}

float ForceForSpeedChange(ForceMode mode, float speed, float mass, float fixedStep) {
    switch (mode) {
    case ForceMode::Impulse:
        return speed * mass;
    case ForceMode::Force:
        return speed * mass / fixedStep;
    case ForceMode::Acceleration:
        return speed / fixedStep;
    case ForceMode::VelocityChange:
        break;
    }
    return speed;
}

float PullForForce(float force, float multiplier, float minPull, float maxPull) {
    ENGINE_ASSERT(minPull <= maxPull, "the shortest drag is no longer than the longest");
    const float perPull = multiplier > 0.0f ? multiplier : 1.0f;
    // With force 30, multiplier 10 and limits 0.5 to 2, the wanted drag of 3 is held to 2.
    return Math::Clamp(force / perPull, minPull, maxPull);
}

} // namespace Engine::ForceInversion
