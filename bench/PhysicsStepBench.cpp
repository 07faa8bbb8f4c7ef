// One fixed physics step with n balls moving on a walled board, through the engine and through a bare Bullet
// world built the same way (same shapes, materials, damping, sleeping and swept-sphere settings, same order
// of insertion). Both run the scripted motion of ScriptedBoard.h, outside the timing, so the two worlds step
// through identical trajectories and their times compare.

#include "bench/FixedIterations.h"
#include "bench/ScriptedBoard.h"
#include "bench/Statistics.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using Engine::Vector3;

using Bench::angularDrag;
using Bench::bounciness;
using Bench::drag;
using Bench::friction;
using Bench::GridSpot;
using Bench::MakeBoard;
using Bench::radius;
using Bench::ScriptedVelocities;
using Bench::step;
using Bench::stepsPerReset;
using Board = Bench::Board;

float DampingFor(float value) {
    return static_cast<float>(1.0 - std::pow(1.0 / (1.0 + static_cast<double>(value) * step), 1.0 / step));
}

// ---- the engine ------------------------------------------------------------------------------------------

void EngineStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Board board = MakeBoard(n);
    Engine::Scene scene("bench", 0);
    scene.Physics().SetGravity(Vector3(0.0f));
    for (std::size_t w = 0; w < board.walls.size(); ++w) {
        Engine::GameObject& wall = scene.CreateGameObject("wall");
        wall.GetTransform().SetPosition(board.walls[w]);
        auto& box = wall.AddComponent<Engine::BoxCollider>();
        box.SetSize(board.wallSizes[w]);
        box.SetFriction(friction);
        box.SetBounciness(bounciness);
    }
    std::vector<Engine::Rigidbody*> bodies;
    for (int i = 0; i < n; ++i) {
        Engine::GameObject& ball = scene.CreateGameObject("ball");
        ball.GetTransform().SetPosition(GridSpot(board, i));
        auto& body = ball.AddComponent<Engine::Rigidbody>();
        body.SetConstraints(Engine::RigidbodyConstraints::FreezePositionY);
        body.SetDrag(drag);
        body.SetAngularDrag(angularDrag);
        auto& sphere = ball.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetFriction(friction);
        sphere.SetBounciness(bounciness);
        bodies.push_back(&body);
    }
    scene.Activate();
    std::vector<Vector3> velocities(static_cast<std::size_t>(n));
    int steps = 0, resets = 0;
    for (auto _ : state) {
        if (steps % stepsPerReset == 0) {
            state.PauseTiming();
            ScriptedVelocities(resets++, velocities);
            for (int i = 0; i < n; ++i) {
                Engine::Rigidbody& body = *bodies[static_cast<std::size_t>(i)];
                body.SetPosition(GridSpot(board, i));
                body.SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
                body.SetVelocity(velocities[static_cast<std::size_t>(i)]);
                body.SetAngularVelocity(Vector3(0.0f));
            }
            state.ResumeTiming();
        }
        scene.Physics().Step(step);
        ++steps;
    }
    benchmark::DoNotOptimize(bodies.front()->Position());
}

// ---- the bare Bullet world -------------------------------------------------------------------------------

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> balls;

    ~BareWorld() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }
};

void BulletStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Board board = MakeBoard(n);
    BareWorld bare;
    bare.world.setForceUpdateAllAabbs(false);
    bare.world.setGravity(btVector3(0, 0, 0));
    for (std::size_t w = 0; w < board.walls.size(); ++w) {
        const Vector3 half = board.wallSizes[w] * 0.5f;
        auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
        auto wall = std::make_unique<btCollisionObject>();
        wall->setCollisionShape(box.get());
        wall->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        const btTransform pose(btQuaternion::getIdentity(),
                               btVector3(board.walls[w].x, board.walls[w].y, board.walls[w].z));
        wall->setWorldTransform(pose);
        wall->setInterpolationWorldTransform(pose);
        wall->setFriction(friction);
        wall->setRestitution(bounciness);
        bare.world.addCollisionObject(wall.get());
        wall->setActivationState(ISLAND_SLEEPING);
        bare.shapes.push_back(std::move(box));
        bare.objects.push_back(std::move(wall));
    }
    for (int i = 0; i < n; ++i) {
        auto sphere = std::make_unique<btSphereShape>(radius);
        btVector3 inertia;
        sphere->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere.get(), inertia);
        const Vector3 spot = GridSpot(board, i);
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(spot.x, spot.y, spot.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setFriction(friction);
        body->setRestitution(bounciness);
        body->setSleepingThresholds(0.1f, 0.2f);
        body->setCcdMotionThreshold(radius);
        body->setCcdSweptSphereRadius(radius * 0.9f);
        body->setLinearFactor(btVector3(1, 0, 1));
        body->setDamping(DampingFor(drag), DampingFor(angularDrag));
        bare.world.addRigidBody(body.get());
        bare.balls.push_back(body.get());
        bare.shapes.push_back(std::move(sphere));
        bare.objects.push_back(std::move(body));
    }
    std::vector<Vector3> velocities(static_cast<std::size_t>(n));
    int steps = 0, resets = 0;
    for (auto _ : state) {
        if (steps % stepsPerReset == 0) {
            state.PauseTiming();
            ScriptedVelocities(resets++, velocities);
            for (int i = 0; i < n; ++i) {
                btRigidBody& body = *bare.balls[static_cast<std::size_t>(i)];
                const Vector3 spot = GridSpot(board, i);
                const btTransform pose(btQuaternion::getIdentity(), btVector3(spot.x, spot.y, spot.z));
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                const Vector3 v = velocities[static_cast<std::size_t>(i)];
                body.setLinearVelocity(btVector3(v.x, v.y, v.z));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.activate(true);
                bare.world.updateSingleAabb(&body);
            }
            state.ResumeTiming();
        }
        bare.world.stepSimulation(step, 0, step);
        ++steps;
    }
    benchmark::DoNotOptimize(bare.balls.front()->getWorldTransform().getOrigin());
}

// Compare with repetitions and interleaving on a busy machine, for example:
//   slingmerge_bench --benchmark_filter=PhysicsStep --benchmark_repetitions=15
//                    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// and read the _min (least disturbed) and _median rows.
const bool registered = [] {
    for (int n : {10, 50, 200}) {
        Bench::Fixed(benchmark::RegisterBenchmark("PhysicsStep/Engine", EngineStep))
            ->Arg(n)
            ->ComputeStatistics("min", Bench::Least);
        Bench::Fixed(benchmark::RegisterBenchmark("PhysicsStep/Bullet", BulletStep))
            ->Arg(n)
            ->ComputeStatistics("min", Bench::Least);
    }
    return true;
}();

} // namespace
