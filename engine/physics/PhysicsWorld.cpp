#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// Placeholder until the Bullet world lands: an empty world that never collides.
struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
bool PhysicsWorld::Raycast(const Ray&, float, int, RaycastHit&) const { return false; }

} // namespace Engine
