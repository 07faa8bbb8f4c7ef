/*
 * Drives one Bullet body through its binding and keeps its own copy of the settings for the time
 * when no binding exists. While bound, velocities are read from Bullet, so the velocity fields may
 * be out of date; unbound, the fields answer. Changed settings are stored first and then handed to
 * the world's Reconfigure, while forces reach only a bound dynamic body and are otherwise dropped.
 * Enabling, disabling and destroying set the simulated flag before the world refreshes the object.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace Engine {

namespace {
// Keeps the mass above zero, since turning a force or impulse into speed divides by it.
constexpr float smallestMass = 1.0e-6f;

// Reduces each axis to frozen (0) or free (1): (0.5, 0, -2) becomes (1, 0, 1).
Vector3 Axes01(const Vector3& value) {
    return {value.x != 0.0f ? 1.0f : 0.0f, value.y != 0.0f ? 1.0f : 0.0f, value.z != 0.0f ? 1.0f : 0.0f};
}

// Yields a body only when it is bound and dynamic; callers take null to mean that there is nothing
// to push.
btRigidBody* Simulated(Collider::Binding* binding) {
    return binding && binding->IsDynamic() ? binding->body : nullptr;
}
} // namespace

// Velocities come from the getters because the other body's fields may lag behind the simulation.
// The binding is left out, as it belongs to the original.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), linearFactor(other.linearFactor),
      angularFactor(other.angularFactor), velocity(other.Velocity()),
      angularVelocity(other.AngularVelocity()) {}

void Rigidbody::SetMass(float value) {
    mass = std::max(value, smallestMass);
    if (binding)
        binding->world->Reconfigure(*binding);
}

void Rigidbody::SetDrag(float value) {
    drag = std::max(value, 0.0f);
    if (binding)
        binding->world->Reconfigure(*binding);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = std::max(value, 0.0f);
    if (binding)
        binding->world->Reconfigure(*binding);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity == value)
        return;
    useGravity = value;
    if (binding)
        binding->world->Reconfigure(*binding);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic == value)
        return;
    isKinematic = value;
    // Clearing the fields keeps an old speed from coming back when the flag is switched off again.
    velocity = angularVelocity = Vector3(0.0f);
    if (binding) {
        // Start from where the transform is now, at rest.
        binding->world->SyncBinding(*binding);
        binding->body->setLinearVelocity(btVector3(0, 0, 0));
        binding->body->setAngularVelocity(btVector3(0, 0, 0));
        binding->world->Reconfigure(*binding);
    }
}

Vector3 Rigidbody::Position() const {
    return GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(const Vector3& value) {
    // The transform is written first because SyncBinding starts from it. Position() reads the
    // transform too, so the new value is visible before the next step.
    GetTransform().SetPosition(value);
    if (binding)
        binding->world->SyncBinding(*binding);
}

void Rigidbody::MovePosition(const Vector3& value) {
    GetTransform().SetPosition(value);
    // Unlike SetPosition, this passes on whether the body is kinematic: false if it is, true
    // otherwise.
    if (binding)
        binding->world->SyncBinding(*binding, !isKinematic);
}

void Rigidbody::SetRotation(const Quaternion& value) {
    GetTransform().SetRotation(value);
    if (binding)
        binding->world->SyncBinding(*binding);
}

Vector3 Rigidbody::Velocity() const {
    // A bound body that is not dynamic reads as zero, whatever the field holds.
    if (binding)
        return binding->IsDynamic() ? FromBullet(binding->body->getLinearVelocity()) : Vector3(0.0f);
    return isKinematic ? Vector3(0.0f) : velocity;
}

void Rigidbody::SetVelocity(const Vector3& value) {
    // Frozen axes are removed here because Bullet's setLinearVelocity does not apply the linear
    // factor: (3, 4, 5) with Y frozen becomes (3, 0, 5).
    velocity = value * linearFactor;
    if (btRigidBody* body = Simulated(binding)) {
        body->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, so without waking it the new speed would have no
        // effect.
        body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (binding)
        return binding->IsDynamic() ? FromBullet(binding->body->getAngularVelocity()) : Vector3(0.0f);
    return isKinematic ? Vector3(0.0f) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& value) {
    angularVelocity = value * angularFactor;
    if (btRigidBody* body = Simulated(binding)) {
        body->setAngularVelocity(ToBullet(angularVelocity));
        body->activate(true);
    }
}

RigidbodyConstraints Rigidbody::Constraints() const {
    unsigned flags = 0;
    // The factors are the stored form and the flags are rebuilt from them. Shifting the X flag by
    // the axis number gives the Y and Z flags, which relies on the three being consecutive bits in
    // that order.
    for (int axis = 0; axis < 3; ++axis) {
        if (linearFactor[axis] == 0.0f)
            flags |= static_cast<unsigned>(RigidbodyConstraints::FreezePositionX) << axis;
        if (angularFactor[axis] == 0.0f)
            flags |= static_cast<unsigned>(RigidbodyConstraints::FreezeRotationX) << axis;
    }
    return static_cast<RigidbodyConstraints>(flags);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    const auto flags = static_cast<unsigned>(value);
    // Every axis starts free and its flag zeroes it: freezing position on X and Z gives a linear
    // factor of (0, 1, 0).
    Vector3 linear(1.0f), angular(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        if (flags & (static_cast<unsigned>(RigidbodyConstraints::FreezePositionX) << axis))
            linear[axis] = 0.0f;
        if (flags & (static_cast<unsigned>(RigidbodyConstraints::FreezeRotationX) << axis))
            angular[axis] = 0.0f;
    }
    linearFactor = linear;
    angularFactor = angular;
    velocity *= linearFactor;
    angularVelocity *= angularFactor;
    if (btRigidBody* body = Simulated(binding)) {
        // Bullet's current velocity is masked rather than overwritten from the fields, which may
        // be stale. Motion on the free axes carries on, and motion on newly frozen axes stops at
        // once.
        body->setLinearVelocity(body->getLinearVelocity() * ToBullet(linearFactor));
        body->setAngularVelocity(body->getAngularVelocity() * ToBullet(angularFactor));
    }
    if (binding)
        binding->world->Reconfigure(*binding);
}

// Keeps the rotation flags, rebuilds the position flags and leaves the rest to SetConstraints.
// Only an exact zero freezes: (1, 0, 0.5) freezes Y alone and leaves Z fully free.
void Rigidbody::SetLinearFactor(const Vector3& value) {
    unsigned flags =
        static_cast<unsigned>(Constraints()) & static_cast<unsigned>(RigidbodyConstraints::FreezeRotation);
    const Vector3 axes = Axes01(value);
    for (int axis = 0; axis < 3; ++axis)
        if (axes[axis] == 0.0f)
            flags |= static_cast<unsigned>(RigidbodyConstraints::FreezePositionX) << axis;
    SetConstraints(static_cast<RigidbodyConstraints>(flags));
}

// The counterpart of SetLinearFactor: position flags are kept and rotation flags rebuilt.
void Rigidbody::SetAngularFactor(const Vector3& value) {
    unsigned flags =
        static_cast<unsigned>(Constraints()) & static_cast<unsigned>(RigidbodyConstraints::FreezePosition);
    const Vector3 axes = Axes01(value);
    for (int axis = 0; axis < 3; ++axis)
        if (axes[axis] == 0.0f)
            flags |= static_cast<unsigned>(RigidbodyConstraints::FreezeRotationX) << axis;
    SetConstraints(static_cast<RigidbodyConstraints>(flags));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* body = Simulated(binding);
    if (!body)
        return;
    const btVector3 value = ToBullet(force);
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(value);
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying first cancels it: 3 on a mass of 2
        // becomes a force of 6, which still accelerates the body by 3.
        body->applyCentralForce(value * mass);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(value);
        break;
    case ForceMode::VelocityChange:
        // This writes the velocity directly, so frozen axes are masked here; the apply calls above
        // do that inside Bullet.
        body->setLinearVelocity(body->getLinearVelocity() + value * body->getLinearFactor());
        break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* body = Simulated(binding);
    if (!body)
        return;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(value);
        break;
    case ForceMode::Acceleration: {
        // Torque that gives this angular acceleration: the world inertia times it.
        body->updateInertiaTensor();
        // Bullet keeps the inverse of the world inertia, so it is inverted back here. The update
        // before it matters because the world inertia depends on the present orientation.
        const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
        body->applyTorque(inertia * value);
        break;
    }
    case ForceMode::Impulse:
        body->applyTorqueImpulse(value);
        break;
    case ForceMode::VelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + value * body->getAngularFactor());
        break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // Without a binding the answer is false, so false does not prove that the body is being
    // simulated.
    return binding && binding->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (binding)
        binding->body->activate(true);
}

void Rigidbody::Sleep() {
    if (btRigidBody* body = Simulated(binding)) {
        // The velocities are cleared first, or the body would resume its old motion when woken.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::OnEnable() {
    simulated = true;
    if (auto* world = WorldOf(*this))
        world->Refresh(GetGameObject());
}

void Rigidbody::OnDisable() {
    simulated = false;
    if (auto* world = WorldOf(*this))
        world->Refresh(GetGameObject());
}

void Rigidbody::OnDestroy() {
    simulated = false;
    // Goes through the existing binding, so destroying an unbound body only clears the flag.
    if (binding)
        binding->world->Refresh(GetGameObject());
}

} // namespace Engine
