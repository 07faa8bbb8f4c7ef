// HeadlessGame: one whole game of the main scene played by the demo player, from the play button to the
// game-over screen, as `slingmerge --headless --autoplay` plays it (seed 1, default settings, preferences in
// memory). Counter sim_speed: scaled game seconds simulated per wall second.

#include "tools/play/HeadlessSession.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void HeadlessGame(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Tools::Play::SessionOptions options;
        options.seed = 1;
        auto session = std::make_unique<Tools::Play::HeadlessSession>(options);
        state.ResumeTiming();
        const auto record = session->PlayGame();
        if (!record) {
            state.SkipWithError("the game did not finish");
            break;
        }
        simulated += record->seconds;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["sim_speed"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessGame)->Unit(benchmark::kMillisecond);

} // namespace
