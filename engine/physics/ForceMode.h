#pragma once
// ForceMode: how Rigidbody::AddForce and AddTorque turn a vector into motion.

namespace Engine {

enum class ForceMode {
    /// A force in newtons, applied over the next physics step: velocity changes by force / mass * step.
    Force,
    /// An acceleration, applied over the next physics step whatever the mass: velocity changes by value *
    /// step.
    Acceleration,
    /// An impulse in newton-seconds, applied at once: velocity changes by impulse / mass.
    Impulse,
    /// A change of velocity, applied at once whatever the mass.
    VelocityChange,
};

} // namespace Engine
