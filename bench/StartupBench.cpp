// Startup/Headless: from nothing to the end of the first frame of a headless run, as `slingmerge --headless`
// starts: the application with its null backends, the settings asset read, the main scene registered,
// built and woken, and one frame run. It runs once per process, so it includes what the process does only
// once (the game's sounds are synthesised on first use); scripts/bench runs it in a process of its own.

#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void HeadlessStartup(benchmark::State& state) {
    Engine::LogCapture quiet;
    for (auto _ : state) {
        auto app = std::make_unique<Engine::Application>();
        Content::RegisterMainScene(*app);
        app->LoadScene(Content::MainSceneName);
        app->RunFrame(app->FixedFrameDuration());
        benchmark::DoNotOptimize(app->ActiveScene());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(HeadlessStartup)->Name("Startup/Headless")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
