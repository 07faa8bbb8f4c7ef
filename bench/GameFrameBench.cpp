// GameFrame/<n>: one whole headless frame of the main scene while a game is being played (physics and its
// contact callbacks, every component's Update, frame tasks, the event system, widget layout; the null
// backends draw nothing) with n balls on the board. Each frame lasts 0.02 scaled seconds, one physics step.
//
// The game is PlayingMainScene's, on the scripted board, so the frame compares with PhysicsStep/Bullet/<n>.
// At every reset (outside the timing) the board is laid out again: the balls still as they were made go
// back to their spots, the others are made afresh.
//
// Counter allocs_per_frame: heap allocations per steady frame, one in which nothing is created or destroyed.
// A frame right after a creation is not steady either: it runs the new objects' Start (the first frame after
// a reset, and the frame after a fusion made its effect). steady_share: the share of steady frames.
//
// Compiled to WebAssembly, the first GameFrame of a run first plays the game for two seconds untimed: node
// runs new code in its baseline compiler and optimises the hot functions on a background thread, which on
// the one core the comparison pins it to took about the first seven repetitions of GameFrame/10 (from 97 down
// to 12 us a frame). A player's game is past that in its first seconds; the frame to compare is the one
// after.

#include "bench/AllocationCounter.h"
#include "bench/FixedIterations.h"
#include "bench/PlayingMainScene.h"
#include "bench/ScriptedBoard.h"
#include "bench/Statistics.h"
#include "bench/SteadyFrames.h"
#include "engine/core/Log.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using MainGame::Balls::Ball;

// Counts the balls that leave the board, which makes a frame unsteady.
class Departures {
public:
    Departures() {
        MainGame::Balls::BallMovement::OnABallDestroyed.Add(handler);
        MainGame::Balls::BallMovement::OnABallExplode.Add(handler);
    }
    ~Departures() {
        MainGame::Balls::BallMovement::OnABallDestroyed.Remove(handler);
        MainGame::Balls::BallMovement::OnABallExplode.Remove(handler);
    }
    Departures(const Departures&) = delete;
    Departures& operator=(const Departures&) = delete;
    int count = 0;

private:
    Engine::Handler<Ball&> handler{[this](Ball&) { ++count; }};
};

// See the head of this file: the game played untimed until node's optimised code runs, once a run.
void WarmUpTheCompiledCode() {
#ifdef __EMSCRIPTEN__
    static bool warm = false;
    if (warm)
        return;
    warm = true;
    Engine::LogCapture quiet;
    Bench::PlayingMainScene game(50);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int reset = 0; std::chrono::steady_clock::now() < until; ++reset) {
        game.Reset(reset);
        for (int step = 0; step < Bench::stepsPerReset; ++step)
            game.Frame();
        quiet.Clear();
    }
#endif
}

void GameFrame(benchmark::State& state) {
    WarmUpTheCompiledCode();
    {
        Bench::AllocationScope probe;
        benchmark::DoNotOptimize(new int(1));
        if (probe.Count() == 0) {
            state.SkipWithError("the allocation counter is not linked in");
            return;
        }
    }
    Engine::LogCapture quiet;
    Bench::PlayingMainScene game(static_cast<int>(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("the main scene has no shooter, installer, ball set or balls holder");
        return;
    }
    Departures departures;
    int steps = 0, resets = 0;
    Bench::SteadyFrames steady;
    for (auto _ : state) {
        const bool firstAfterReset = steps % Bench::stepsPerReset == 0;
        if (firstAfterReset) {
            state.PauseTiming();
            game.Reset(resets++);
            quiet.Clear();
            state.ResumeTiming();
        }
        const std::size_t objectsBefore = game.ObjectCount();
        const int departuresBefore = departures.count;
        Bench::AllocationScope allocations;
        game.Frame();
        const std::uint64_t made = allocations.Count();
        ++steps;
        steady.Record(made, game.ObjectCount() == objectsBefore && departures.count == departuresBefore,
                      !firstAfterReset);
    }
    steady.Report(state);
}

// The least disturbed of the repetitions, as PhysicsStep reports it, so the two compare on a busy machine.
const bool registered = [] {
    for (int n : {10, 50, 200})
        Bench::Fixed(benchmark::RegisterBenchmark("GameFrame", GameFrame))
            ->Arg(n)
            ->ComputeStatistics("min", Bench::Least);
    return true;
}();

} // namespace
