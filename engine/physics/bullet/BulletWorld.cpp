// The world itself: its Bullet objects, gravity, the pair filter and the state hash. Bindings are in
// BulletBindings.cpp, the step in BulletStep.cpp, ray and sphere tests in BulletQueries.cpp.

#include "engine/physics/bullet/BulletWorld.h"

#include "engine/core/PortableMath.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void UsePortableLibm(); // PortableLibm.cpp

float DampingForDrag(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f)
        return 0.0f;
    const double perStep = 1.0 / (1.0 + static_cast<double>(drag) * step);
    return static_cast<float>(std::clamp(1.0 - Math::Pow(perStep, 1.0 / step), 0.0, 1.0));
}

PhysicsWorld::Impl* WorldOf(const Component& component) {
    Scene* scene = component.GetGameObject().GetScene();
    return scene ? &scene->Physics().Internals() : nullptr;
}

PhysicsWorld::Impl::Impl() {
    UsePortableLibm();
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    // Sleeping and static objects keep their boxes; moved ones are updated where they move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    layerMatrixVersion = Physics::LayerMatrixVersion();
}

PhysicsWorld::Impl::~Impl() {
    // The scene ends its objects before its world, so every binding is normally gone by now; whatever is
    // left belongs to components that may already be freed and is not traced back to them.
    for (auto& binding : bindings)
        RemoveFromWorld(*binding);
    bindings.clear();
    steps.clear();
}

std::uint64_t PhysicsWorld::Impl::StateHash() const {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](float value) {
        std::uint32_t bits = 0; // std::bit_cast is missing from the WebAssembly build's library
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xffu;
            hash *= 0x100000001b3ULL;
        }
    };
    for (const auto& binding : bindings) {
        if (!binding->body)
            continue;
        const btVector3& position = binding->body->getWorldTransform().getOrigin();
        const btVector3& velocity = binding->body->getLinearVelocity();
        for (const btVector3* v : {&position, &velocity}) {
            mix(v->x());
            mix(v->y());
            mix(v->z());
        }
    }
    return hash;
}

void PhysicsWorld::Impl::SetGravity(const Vector3& value) {
    world.setGravity(ToBullet(value));
    // Bullet passes the new gravity to awake bodies only.
    for (auto& binding : bindings)
        if (binding->IsDynamic() && binding->rigidbody->useGravity)
            binding->body->setGravity(ToBullet(value));
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Binding* a = BindingOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const Binding* b = BindingOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b || !(a->filter & Collides) || !(b->filter & Collides))
        return false;
    const unsigned either = a->filter | b->filter;
    // Two unmoving or kinematic shapes only meet as a trigger crossed by a kinematic body.
    if (!(either & Moves) && (!(either & HasBody) || !(either & IsTrigger)))
        return false;
    return Physics::LayersCollide(a->layer, b->layer);
}

void PhysicsWorld::Impl::UpdateFilter(Binding& binding) {
    binding.filter = (binding.collider ? Collides : 0u) | (binding.IsDynamic() ? Moves : 0u) |
                     (binding.collider && binding.collider->isTrigger ? IsTrigger : 0u) |
                     (binding.rigidbody ? HasBody : 0u);
}

} // namespace Engine
