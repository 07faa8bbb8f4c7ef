#include "engine/physics/bullet/SleepAwareWorld.h"

#include "engine/core/BitCast.h"

namespace Engine {

btScalar SleepAwareWorld::DampingFactor(btScalar base, btScalar exponent) {
    const auto baseBits = BitCast<std::uint32_t>(base);
    const auto exponentBits = BitCast<std::uint32_t>(exponent);
    for (const KeptFactor& factor : keptFactors)
        if (factor.kept && factor.base == baseBits && factor.exponent == exponentBits)
            return factor.value;
    KeptFactor& factor = keptFactors[nextFactor];
    nextFactor = (nextFactor + 1) % keptFactors.size();
    factor = {baseBits, exponentBits, btPow(base, exponent), true};
    return factor.value;
}

void SleepAwareWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
            continue;
        // Velocities are integrated later, in the constraint solver; this only damps and predicts the pose.
        // This is btRigidBody::applyDamping with the factors kept. Its additional damping, which the engine
        // never turns on (PhysicsWorld makes every body from Bullet's default construction info), is left
        // out.
        btVector3 linear = body->getLinearVelocity();
        linear *= DampingFactor(btScalar(1) - body->getLinearDamping(), timeStep);
        body->setLinearVelocity(linear);
        btVector3 angular = body->getAngularVelocity();
        angular *= DampingFactor(btScalar(1) - body->getAngularDamping(), timeStep);
        body->setAngularVelocity(angular);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

} // namespace Engine
