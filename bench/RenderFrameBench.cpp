// RenderFrame/<n>: one rendered frame of the main scene in a game with n of the game's balls on the board,
// each with its pips and shadow (every fourth one glowing one merge from the limit), drawn by the OpenGL
// renderer into a 540x960 window: Render, Present and glFinish, so the driver's work is in the time. CPU time
// of the whole process, since Mesa's software renderer (llvmpipe, as under Xvfb) draws on worker threads; on
// a phone the same work is the battery's. No game frame runs while it is timed: the figure is the drawing
// alone.
//
// Counter draw_calls: the scene's draw calls per frame (balls, shadows and badges are batched, so it must not
// grow with n). Needs a display (scripts/bench starts Xvfb when there is none); skipped without one.

#include "bench/Statistics.h"
#include "content/balls/BallTemplates.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSet.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it
#include "game/settings/MainSceneInstaller.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <memory>

namespace {

using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

/// One window for every run: opening and closing SDL's video for each would cost more than the frames.
Engine::Window& SharedWindow() {
    static Engine::Window window;
    if (!window.IsOpen()) {
        Engine::WindowOptions options;
        options.resizable = false;
        options.vsync = false;
        window.Open(options);
    }
    return window;
}

void RenderFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Window& window = SharedWindow();
    if (!window.IsOpen()) {
        state.SkipWithError(("no window: " + window.Error()).c_str());
        return;
    }
    Engine::Application app;
    auto renderer = std::make_unique<Engine::GlRenderBackend>();
    if (!renderer->Initialize(window.DrawableWidth(), window.DrawableHeight(), -1)) {
        state.SkipWithError(renderer->Error().c_str());
        return;
    }
    Engine::GlRenderBackend& gl = *renderer;
    app.SetRenderer(std::move(renderer));
    Engine::Screen::SetSize(window.DrawableWidth(), window.DrawableHeight());
    Content::RegisterMainScene(app);
    app.LoadScene(Content::MainSceneName);
    app.RunFrame(0.02f);
    MainGame::Flow::GameManager::Instance()->StartGame();
    for (int i = 0; i < 60; ++i)
        app.RunFrame(0.02f);

    // The balls on a grid over the field, as many colours as the board has, scores 1 to 4.
    Engine::Scene& scene = *app.ActiveScene();
    const auto& setting = scene.FindObjectOfType<MainGame::Settings::MainSceneInstaller>()->GamePlaySetting();
    Engine::Transform& holder = scene.Find("BallsHolder")->GetTransform();
    const auto& set = Content::BallTemplates::Get().DefaultSet();
    constexpr BallType colours[] = {BallType::Red, BallType::Purple, BallType::Yellow, BallType::Green,
                                    BallType::Blue};
    constexpr int columns = 10;
    for (int i = 0; i < count; ++i) {
        const float x = -2.25f + 0.5f * static_cast<float>(i % columns);
        const float z =
            -3.5f + 7.5f * static_cast<float>(i / columns) / static_cast<float>(count / columns + 1);
        Ball& ball =
            Engine::Instantiate(*set.GetBall(colours[i % 5]), {x, 0.25f, z}, Engine::Math::Identity, &holder);
        ball.SetCommonSetting(&setting.BallSetting());
        ball.SetCurrentScore(1 + i % 4);
    }
    app.RunFrame(0.0f); // the new balls start; a time scale of 0 would do the same
    gl.Render(scene);
    gl.Present();
    glFinish();

    for (auto _ : state) {
        gl.Render(scene);
        gl.Present();
        glFinish();
    }
    state.counters["draw_calls"] = gl.DrawCalls();
    state.counters["balls"] = count;
}

BENCHMARK(RenderFrame)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Bench::Least);

} // namespace
