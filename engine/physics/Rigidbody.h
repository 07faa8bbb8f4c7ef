#pragma once
// Rigidbody: puts its object under the physics simulation.
//
// - Simulated (not kinematic): gravity, forces and contacts move the body; after every physics step its pose
//   is written back to the transform. Game code that moves the transform teleports the body (its velocity
//   is kept).
// - Kinematic: the body follows its transform and pushes simulated bodies out of its way; forces do nothing.
//   A transform moved by game code between steps is swept to during the next step (the body moves with the
//   velocity of that move, as a paddle would); SetPosition and SetRotation teleport it instead. A step that
//   leaves it still puts it to sleep (IsSleeping); moving it wakes it, and moving bodies meet it either way.
// - The body's shape is the first enabled collider of its object; without one it collides with nothing.
// - Constraints freeze movement along or rotation about world axes (balls stay in the board's plane with
//   FreezePositionY).
// - Resting bodies fall asleep after a while and cost almost nothing; a contact with a moving body, a force,
//   a velocity or a position written by game code wakes them.
// Settings may be changed at any time; a disabled Rigidbody (or inactive object) leaves the world and its
// colliders become static until it is enabled again.

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"

namespace Engine {

enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    /// Copies the settings and the velocities; the copy joins the world when it is enabled.
    Rigidbody(const Rigidbody& other);

    /// Kilograms, greater than zero (smaller values are raised to a tiny positive mass).
    float Mass() const { return mass; }
    void SetMass(float value);
    /// Linear drag: each second of free flight divides the velocity by about (1 + drag). 0 = none.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    /// Switching to kinematic stops the body; switching back starts it at rest where its transform is.
    void SetIsKinematic(bool value);

    /// World position and rotation of the object (the transform's, kept equal to the body's).
    Vector3 Position() const;
    /// Teleports the body and its transform at once; wakes it.
    void SetPosition(const Vector3& value);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& value);
    /// Moves a kinematic body there during the next step, pushing what is in the way (like moving its
    /// transform); a simulated body teleports as with SetPosition.
    void MovePosition(const Vector3& value);

    /// World-space velocity in units per second (zero for a kinematic or disabled body).
    Vector3 Velocity() const;
    /// Frozen axes stay zero. Wakes the body.
    void SetVelocity(const Vector3& value);
    /// World-space angular velocity in radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& value);

    RigidbodyConstraints Constraints() const;
    void SetConstraints(RigidbodyConstraints value);
    /// Per world axis: 1 lets the body move along it, 0 freezes it (Constraints in another form).
    Vector3 LinearFactor() const { return linearFactor; }
    void SetLinearFactor(const Vector3& value);
    Vector3 AngularFactor() const { return angularFactor; }
    void SetAngularFactor(const Vector3& value);

    /// Adds a force at the centre of mass (see ForceMode). Ignored while kinematic or out of the world.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Adds a world-space torque (see ForceMode; the mass is the body's inertia).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    /// Puts the body to sleep at once (it stops until something wakes it).
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Collider::Binding* PhysicsBinding() const { return binding; }

private:
    friend struct PhysicsWorld::Impl;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 linearFactor{1.0f};
    Vector3 angularFactor{1.0f};
    // Velocities while the body is out of the world, restored when it joins again.
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};
    bool simulated = false; // between OnEnable and OnDisable
    Collider::Binding* binding = nullptr;
};

} // namespace Engine
