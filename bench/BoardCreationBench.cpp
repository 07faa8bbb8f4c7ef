// BoardCreation: a game starting in a freshly loaded main scene, as the menu's play button starts it: the
// state becomes Playing and the board is created, so the spawner lays out 5 to 10 balls at free spots, the
// shooter queues its ammunition and loads, the texts show. The scene load itself is outside the timing.
//
// BoardCreation/Crowded: the worst case of the layout, 50 balls (the most the settings allow) too big for
// the field, so that most balls use up all their tries against every ball already placed before they are
// put at the origin with a warning.

#include "bench/Statistics.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

void CreateBoards(benchmark::State& state, const std::filesystem::path& settingsFile) {
    Engine::LogCapture quiet;
    Engine::Application app;
    Content::RegisterMainScene(app, settingsFile);
    app.LoadScene(Content::MainSceneName);
    for (auto _ : state) {
        state.PauseTiming();
        app.LoadScene(Content::MainSceneName); // replaces the scene at the end of the next frame
        app.RunFrame(0.02f);
        app.RunFrame(0.02f); // the new scene's Start: the game manager enters Prepare
        quiet.Clear();
        MainGame::Flow::GameManager* manager = MainGame::Flow::GameManager::Instance();
        if (!manager) {
            state.SkipWithError("the main scene has no game manager");
            return;
        }
        state.ResumeTiming();
        manager->StartGame();
    }
}

void BoardCreation(benchmark::State& state) {
    CreateBoards(state, {});
}

void CrowdedBoardCreation(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("slingmerge-crowded-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"ballsSpawnerSetting": {"minRandomBalls": 50, "maxRandomBalls": 50,
                                "defaultRadius": 0.6}})";
    CreateBoards(state, file);
    std::filesystem::remove(file);
}

BENCHMARK(BoardCreation)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Bench::Least);
BENCHMARK(CrowdedBoardCreation)
    ->Name("BoardCreation/Crowded")
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Bench::Least);

} // namespace
