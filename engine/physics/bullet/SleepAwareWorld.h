#pragma once
// SleepAwareWorld: Bullet's discrete dynamics world, except that bodies asleep are not integrated ahead of
// the step. Bullet predicts the motion of every simulated body, asleep or not; a sleeping body has no
// velocity (Bullet clears it when the body falls asleep) and keeps the pose it was predicted to have, so
// skipping it changes nothing but the cost of a board full of balls at rest. Private to engine/physics.

#include <btBulletDynamicsCommon.h>

namespace Engine {

class SleepAwareWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

} // namespace Engine
