#pragma once
// ForceInversion: the arithmetic of Rigidbody::AddForce run backwards, for code that knows the speed it wants
// and needs the push (a planning player, an aiming aid). It only computes: nothing here touches a body or
// the world.
//
// A push of `value` in a ForceMode changes the speed of a body of `mass` by (ForceMode.h):
//   Force          value / mass * step     Acceleration    value * step
//   Impulse        value / mass            VelocityChange  value
// where `step` is the physics' fixed step (the next step spends a continuous force or acceleration).

#include "engine/physics/ForceMode.h"

namespace Engine::ForceInversion {

/// The speed change that AddForce(value, mode) gives a body of `mass` (above 0) over a step of `fixedStep`
/// seconds (above 0).
float SpeedChange(ForceMode mode, float value, float mass, float fixedStep);

/// The value AddForce needs, in `mode`, to change a body's speed by `speed`: the inverse of SpeedChange for
/// the same mass and step.
float ForceForSpeedChange(ForceMode mode, float speed, float mass, float fixedStep);

/// The length of the drag a player makes for a push of `force`, where a drag of length L pushes with
/// L * `multiplier` (a multiplier of 0 or less counts as 1) and drags are held within `minPull` to `maxPull`
/// (minPull <= maxPull): the nearest drag that gives that push.
float PullForForce(float force, float multiplier, float minPull, float maxPull);

} // namespace Engine::ForceInversion
