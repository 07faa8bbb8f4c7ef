// One fixed physics step with n balls moving on a walled board, through the engine and through a bare Bullet
// world built the same way (same shapes, materials, damping, sleeping and swept-sphere settings, same order
// of insertion). Both run the scripted motion of ScriptedBoard.h, outside the timing, so the two worlds step
// through identical trajectories and their times compare.

#include "bench/BareBulletBoard.h"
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

void BulletStep(benchmark::State& state) {
    Bench::BareBulletBoard bare(static_cast<int>(state.range(0)));
    int steps = 0, resets = 0;
    for (auto _ : state) {
        if (steps % stepsPerReset == 0) {
            state.PauseTiming();
            bare.Reset(resets++);
            state.ResumeTiming();
        }
        bare.Step();
        ++steps;
    }
    benchmark::DoNotOptimize(bare.FirstBall().getWorldTransform().getOrigin());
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
