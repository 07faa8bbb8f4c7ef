#pragma once
// PhysicsWorld: the rigid-body world of one scene. Rigidbody and collider components add themselves to it
// when enabled and leave it when disabled or destroyed; the frame loop steps it with the fixed step.

#include <memory>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class GameObject;

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f}; // unit length
};

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the simulation by `seconds` (one fixed step) and then dispatches the contact-begin and
    /// trigger-enter callbacks of that step.
    void Step(float seconds);
    /// Nearest enabled, non-trigger collider hit by the ray on a layer in `layerMask`.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const;

    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& value) { gravity = value; }

    struct Impl;
    Impl& Internals() { return *impl; }

private:
    std::unique_ptr<Impl> impl;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
};

} // namespace Engine
