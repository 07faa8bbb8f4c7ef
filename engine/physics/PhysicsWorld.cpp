/*
 * Forwards the world's calls to the Impl, which keeps Bullet's types out of the public header.
 * Gravity is held in both places, here for reading and in the Impl for simulating, so SetGravity
 * has to write both.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/bullet/BulletWorld.h"

namespace Engine {

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {
    // Member initialisers run before this body, so `gravity` already holds its default.
    impl->SetGravity(gravity);
}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float seconds) {
    impl->Step(seconds);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) const {
    return impl->Raycast(ray, maxDistance, layerMask, hit);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask, RaycastHit& hit,
                              const Collider* ignore) const {
    return impl->SphereCast(ray, radius, maxDistance, layerMask, hit, ignore);
}

std::uint64_t PhysicsWorld::StateHash() const {
    return impl->StateHash();
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    gravity = value;
    impl->SetGravity(value);
}

} // namespace Engine
