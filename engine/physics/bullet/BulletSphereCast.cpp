// Sphere casts: Bullet's convex sweep of a sphere through both worlds (the simulated one and the ray-test
// one), filtered like ray tests. They read the world and never touch the contact bookkeeping.

#include "engine/physics/bullet/BulletWorld.h"

#include <algorithm>

namespace Engine {

namespace {

// Upper limit of the swept path; longer or infinite distances are cut to it.
constexpr float longestCast = 1.0e4f;

// Collects the closest hit of one sweep. Each world needs its own instance, because the hit and
// its fraction are kept inside.
struct MaskedClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    MaskedClosestSweep(const btVector3& from, const btVector3& to, unsigned mask, const Collider* skipped)
        : ClosestConvexResultCallback(from, to), layerMask(mask), ignore(skipped) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* binding = BindingOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // The null check on the collider also guards the later comparison: with `ignore` null,
        // nothing more is excluded.
        if (!binding || !binding->collider || binding->collider->IsTrigger() || binding->collider == ignore)
            return false;
        const auto layer = static_cast<unsigned>(binding->layer);
        return layer < 32 && ((layerMask >> layer) & 1u);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // A collider the sphere starts inside is not in its way: the cast is about what lies ahead.
        if (result.m_hitFraction <= 0.0f)
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    unsigned layerMask;
    const Collider* ignore;
};

} // namespace

// Sweeps the sphere through both worlds and reports the earlier contact. When it returns false,
// `hit` keeps its old contents.
bool PhysicsWorld::Impl::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                    RaycastHit& hit, const Collider* ignore) {
    // The negated comparisons refuse NaN too. A zero direction ends here, so the normalize below
    // never divides by zero.
    if (!(maxDistance > 0.0f) || !(radius > 0.0f) || !(glm::length(ray.direction) > 0.0f))
        return false;
    SyncFromTransforms();
    const float length = std::min(maxDistance, longestCast);
    const Vector3 direction = glm::normalize(ray.direction);
    const btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(ray.origin + direction * length));
    const auto mask = static_cast<unsigned>(layerMask);
    MaskedClosestSweep simulated(from.getOrigin(), to.getOrigin(), mask, ignore);
    world.convexSweepTest(&sphere, from, to, simulated);
    MaskedClosestSweep queryOnly(from.getOrigin(), to.getOrigin(), mask, ignore);
    queryWorld.convexSweepTest(&sphere, from, to, queryOnly);
    if (!simulated.hasHit() && !queryOnly.hasHit())
        return false;
    // Both sweeps cover the same path, so the smaller fraction is the nearer contact: 0.3 in the
    // query world beats 0.5 in the simulated one. Equal fractions choose the simulated world.
    const MaskedClosestSweep& result =
        !queryOnly.hasHit() ||
                (simulated.hasHit() && simulated.m_closestHitFraction <= queryOnly.m_closestHitFraction)
            ? simulated
            : queryOnly;
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    // Measures the travel of the sphere's centre: a fraction of 0.25 over a length of 8 gives 2.
    hit.distance = result.m_closestHitFraction * length;
    // Needs no null check, because needsCollision has already rejected objects without a binding
    // or collider.
    hit.collider = BindingOf(result.m_hitCollisionObject)->collider;
    return true;
}

} // namespace Engine
