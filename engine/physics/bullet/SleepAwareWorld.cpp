#include "engine/physics/bullet/SleepAwareWorld.h"

namespace Engine {

void SleepAwareWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
            continue;
        // Velocities are integrated later, in the constraint solver; this only damps and predicts the pose.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

} // namespace Engine
