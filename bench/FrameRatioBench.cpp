// FrameRatio/<n>: the time of a game frame over that of a bare Bullet step, with n balls on the scripted
// board, measured in pairs. Each round plays one reset's 50 scripted steps on each side, back to back (the
// side that goes first alternates by cycle), and the rounds go through the same few resets over and over.
// A shared machine whose speed drifts slows both halves of a round alike, and a disturbance only ever slows
// a round down: each reset's fastest round on each side is the undisturbed time, and their sums compare.
// In a quiet hour that ratio held to a percent from run to run, where the ratio of each side's own fastest
// run (GameFrame / PhysicsStep/Bullet) moved by more than its goal's margin. What pairing cannot cancel is a
// neighbour sharing the core's caches: it slows the game, whose data is the larger, more than Bullet alone.
//
// Counters: ratio (the sums of each reset's fastest rounds), ratio_median, ratio_p25 and ratio_p75 (of the
// rounds' own ratios, which show how much the machine wandered), and rounds.
// The game is PlayingMainScene's, the bare world BareBulletBoard's: the same trajectories as GameFrame/<n>
// and PhysicsStep/Bullet/<n>. A reset is outside the timing on both sides.

#include "bench/BareBulletBoard.h"
#include "bench/PlayingMainScene.h"
#include "bench/ScriptedBoard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// One reset's steps of one side, in seconds.
template <class Side> double TimeReset(Side& side, int reset) {
    side.Reset(reset);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Bench::stepsPerReset; ++i)
        side.Advance();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Game {
    explicit Game(int balls) : scene(balls) {}
    Bench::PlayingMainScene scene;
    void Reset(int reset) { scene.Reset(reset); }
    void Advance() { scene.Frame(); }
};

struct Bare {
    explicit Bare(int balls) : board(balls) {}
    Bench::BareBulletBoard board;
    void Reset(int reset) { board.Reset(reset); }
    void Advance() { board.Step(); }
};

double Quantile(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
}

void FrameRatio(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // About five seconds of rounds at every size: the same few resets over and over, so that each reset's
    // fastest time on each side is one that nothing disturbed (a second gave figures a percent apart).
    const int resets = n <= 10 ? 20 : n <= 50 ? 12 : 6;
    const int cycles = n <= 10 ? 300 : n <= 50 ? 100 : 50;
    Engine::LogCapture quiet;
    Game game(n);
    if (!game.scene.Ready()) {
        state.SkipWithError("the main scene has no shooter, installer, ball set or balls holder");
        return;
    }
    Bare bare(n);
    std::vector<double> ratios;
    std::vector<double> fastestFrame(static_cast<std::size_t>(resets), 1e9);
    std::vector<double> fastestStep(static_cast<std::size_t>(resets), 1e9);
    for (auto _ : state) {
        for (int warm = 0; warm < resets; ++warm) { // the first resets grow both worlds' arrays
            TimeReset(game, warm);
            TimeReset(bare, warm);
        }
        for (int round = 0; round < resets * cycles; ++round) {
            quiet.Clear();
            const int reset = round % resets;
            double frame = 0.0, step = 0.0;
            if ((round / resets) % 2 == 0) {
                frame = TimeReset(game, reset);
                step = TimeReset(bare, reset);
            } else {
                step = TimeReset(bare, reset);
                frame = TimeReset(game, reset);
            }
            ratios.push_back(frame / step);
            auto& f = fastestFrame[static_cast<std::size_t>(reset)];
            auto& b = fastestStep[static_cast<std::size_t>(reset)];
            f = std::min(f, frame);
            b = std::min(b, step);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    double frames = 0.0, steps = 0.0;
    for (int r = 0; r < resets; ++r) {
        frames += fastestFrame[static_cast<std::size_t>(r)];
        steps += fastestStep[static_cast<std::size_t>(r)];
    }
    state.counters["ratio"] = frames / steps;
    state.counters["ratio_median"] = Quantile(ratios, 0.5);
    state.counters["ratio_p25"] = Quantile(ratios, 0.25);
    state.counters["ratio_p75"] = Quantile(ratios, 0.75);
    state.counters["rounds"] = static_cast<double>(ratios.size());
}

const bool registered = [] {
    for (int n : {10, 50, 200})
        benchmark::RegisterBenchmark("FrameRatio", FrameRatio)
            ->Arg(n)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
