// Ray and sphere tests against both Bullet worlds (the simulated one and the query-only one).

#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace Engine {

namespace {
// Limits the end point to finite coordinates even for an infinite maxDistance.
constexpr float longestRay = 1.0e6f;
} // namespace

namespace {
// Keeps the closest hit among solid colliders on the layers in the mask. Triggers and bodies
// without a collider are rejected before any exact shape test.
struct MaskedClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    MaskedClosestRay(const btVector3& from, const btVector3& to, unsigned mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* binding = BindingOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!binding || !binding->collider || binding->collider->IsTrigger())
            return false;
        const auto layer = static_cast<unsigned>(binding->layer);
        // A negative layer turns into a large unsigned number and fails the range check, which
        // also keeps the shift below 32 bits. A mask of 10 (binary 1010) accepts layers 1 and 3.
        return layer < 32 && ((layerMask >> layer) & 1u);
    }
    unsigned layerMask;
};
} // namespace

// Tests the same segment in both worlds and reports the nearer hit. `hit` is written only when the
// result is true.
bool PhysicsWorld::Impl::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0.0f))
        return false;
    SyncFromTransforms();
    const float length = std::min(maxDistance, longestRay);
    const Vector3 direction =
        glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : ray.direction;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * length);
    MaskedClosestRay simulated(from, to, static_cast<unsigned>(layerMask));
    world.rayTest(from, to, simulated);
    MaskedClosestRay queryOnly(from, to, static_cast<unsigned>(layerMask));
    queryWorld.rayTest(from, to, queryOnly);
    if (!simulated.hasHit() && !queryOnly.hasHit())
        return false;
    // Both fractions refer to the same segment, so they compare directly. A tie goes to the
    // simulated world.
    const MaskedClosestRay& result =
        !queryOnly.hasHit() ||
                (simulated.hasHit() && simulated.m_closestHitFraction <= queryOnly.m_closestHitFraction)
            ? simulated
            : queryOnly;
    // Not null here: needsCollision lets no object without a binding and collider through.
    const Binding* binding = BindingOf(result.m_collisionObject);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    // The fraction runs from 0 at the origin to 1 at the end: 0.2 on a ray of length 50 is a
    // distance of 10.
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = binding->collider;
    return true;
}

namespace {
// The filter of MaskedClosestRay for a moving shape, with one more collider to leave out, such as
// the one the cast starts from. A null `ignore` leaves out nothing, since bindings without a
// collider are rejected earlier.
struct MaskedClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    MaskedClosestSweep(const btVector3& from, const btVector3& to, unsigned mask, const Collider* skip)
        : ClosestConvexResultCallback(from, to), layerMask(mask), ignore(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* binding = BindingOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!binding || !binding->collider || binding->collider->IsTrigger() || binding->collider == ignore)
            return false;
        const auto layer = static_cast<unsigned>(binding->layer);
        return layer < 32 && ((layerMask >> layer) & 1u);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A collider already touched at the start is not in the way of the path.
        if (result.m_hitFraction <= 0.0f)
            return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    unsigned layerMask;
    const Collider* ignore;
};
} // namespace

// Moves a sphere's centre along the ray and fills `hit` only on success.
bool PhysicsWorld::Impl::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                    RaycastHit& hit, const Collider* ignore) {
    if (!(maxDistance > 0.0f) || !(radius > 0.0f))
        return false;
    SyncFromTransforms();
    const float length = std::min(maxDistance, longestRay);
    const Vector3 direction =
        glm::length(ray.direction) > 0.0f ? glm::normalize(ray.direction) : ray.direction;
    // Both ends have the identity rotation, so the sweep is a pure translation.
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBullet(ray.origin));
    btTransform to;
    to.setIdentity();
    to.setOrigin(ToBullet(ray.origin + direction * length));
    btSphereShape sphere(radius);
    MaskedClosestSweep result(from.getOrigin(), to.getOrigin(), static_cast<unsigned>(layerMask), ignore);
    world.convexSweepTest(&sphere, from, to, result);
    if (!result.hasHit())
        return false;
    const Binding* binding = BindingOf(result.m_hitCollisionObject);
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    // This is how far the centre travels before contact, not the distance to hit.point. A sphere
    // of radius 1 heading straight at a wall 10 units away reports 9.
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = binding ? binding->collider : nullptr;
    return true;
}

} // namespace Engine
