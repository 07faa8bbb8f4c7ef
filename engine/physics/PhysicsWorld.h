#pragma once
// PhysicsWorld: the rigid-body world of one scene (Bullet inside). Rigidbody and collider components add
// themselves when enabled and leave when disabled, deactivated or destroyed; the frame loop steps it with
// the fixed step (Time::FixedDeltaTime scaled seconds, so a time scale of 0 stops it).
//
// One Step:
//   1. bodies and colliders whose transform game code changed are moved (and resized to the lossy scale);
//   2. the simulation advances;
//   3. simulated bodies write their poses back to their transforms;
//   4. contact begins are dispatched. A pair begins when it touches after this step and did not after the
//      previous one; a pair that stays in contact is not reported again until it has separated (or one side
//      left the world). For each new pair, in order of the colliders' instance ids (so equal runs play
//      equally): OnCollisionEnter(const Collision&) on every component of the lower id's object, then of the
//      other's, each describing the other side; or OnTriggerEnter(Collider&) on both when either collider is
//      a trigger.
// Callbacks may do anything a component may do. An object destroyed with Destroy stays in the world and gets
// its remaining callbacks until the end of the frame; once either side of a pair has been destroyed
// immediately (DestroyImmediate) by an earlier callback, that pair is not reported further.
// Layers: see Physics (the collision matrix is process-wide).

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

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
    /// trigger-enter callbacks of that step. Does nothing for seconds <= 0.
    void Step(float seconds);
    /// Nearest enabled, non-trigger collider hit by the ray within maxDistance on a layer in `layerMask`
    /// (bit n = layer n). Sees transforms moved since the last step.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const;
    /// Nearest enabled, non-trigger collider of the simulated world that a sphere of `radius`, its centre
    /// moving along the ray, touches within maxDistance, on a layer in `layerMask`, other than `ignore` (the
    /// moving ball's own collider). hit.distance is how far the centre travels until it touches; colliders
    /// the sphere already overlaps at the start are not reported. Sees transforms moved since the last step.
    bool SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, RaycastHit& hit,
                    const Collider* ignore = nullptr) const;

    /// A 64-bit hash of the bits of every body's position and velocity (simulated and kinematic), in the
    /// world's order: two runs with the same hash after a step are, as far as the eye of a test can tell, in
    /// the same state.
    std::uint64_t StateHash() const;

    Vector3 Gravity() const { return gravity; }
    void SetGravity(const Vector3& value);

    struct Impl;
    Impl& Internals() { return *impl; }

private:
    std::unique_ptr<Impl> impl;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
};

} // namespace Engine
