#pragma once
// SleepAwareWorld: Bullet's discrete dynamics world, except for two things it does ahead of the step.
// - Bodies asleep are not integrated ahead of the step. Bullet predicts the motion of every simulated body,
//   asleep or not; a sleeping body has no velocity (Bullet clears it when the body falls asleep) and keeps
//   the pose it was predicted to have, so skipping it changes nothing but the cost of a board full of balls
//   at rest.
// - The damping factors are kept. Bullet damps each awake body by pow(1 - damping, step), twice a step,
//   and the arguments hardly ever change: one damping per kind of body, one fixed step. The factor is the
//   same pow of the same two floats, so the velocities come out bit for bit as Bullet's own; only the
//   pow, the largest single cost of a frame with few balls, runs once instead of every step.
// Private to engine/physics.

#include <array>
#include <btBulletDynamicsCommon.h>
#include <cstdint>

namespace Engine {

class SleepAwareWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // pow(base, exponent) as Bullet's damping computes it (btPow), from the last few pairs asked for.
    // Exact: a pair is found again only when both floats have the same bits.
    btScalar DampingFactor(btScalar base, btScalar exponent);

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    struct KeptFactor {
        std::uint32_t base = 0;
        std::uint32_t exponent = 0;
        btScalar value = 0;
        bool kept = false;
    };
    // A board has a handful of body kinds (linear and angular damping each); more only cost a pow.
    std::array<KeptFactor, 8> keptFactors{};
    std::size_t nextFactor = 0;
};

} // namespace Engine
