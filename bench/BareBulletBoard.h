#pragma once
// BareBulletBoard: the scripted board of ScriptedBoard.h in a bare Bullet world, built the way the engine
// builds its own (same shapes, materials, damping, sleeping and swept-sphere settings, same order of
// insertion), for the benchmarks that weigh the engine and the game against Bullet alone.

#include "bench/ScriptedBoard.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace Bench {

class BareBulletBoard {
public:
    explicit BareBulletBoard(int ballCount);
    ~BareBulletBoard();
    BareBulletBoard(const BareBulletBoard&) = delete;
    BareBulletBoard& operator=(const BareBulletBoard&) = delete;

    /// Puts every ball back on its grid spot, still turned as made, with reset `reset`'s velocity.
    void Reset(int reset);
    /// One fixed step of `step` seconds.
    void Step() { world.stepSimulation(step, 0, step); }
    const btRigidBody& FirstBall() const { return *balls.front(); }

private:
    int count;
    Board board;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> balls;
    std::vector<Engine::Vector3> velocities;
};

} // namespace Bench
