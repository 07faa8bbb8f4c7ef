// FeedbackFrame: one headless frame of the main scene while the game's effects are busy. Every 25 frames
// (half a second) a board ball explodes: its bursts, shockwave ring, refill balls, "+N" and the ball
// counter's pop run through the frames that follow, and a collected coin flies to the coin counter. The
// explosion's own frame and the frames that create or destroy objects (its death effect, its new balls, the
// coin) are not steady; the heap allocations of the others are counted. The effects are pooled and make
// none: what remains is the game's own rare allocations, made more often here by the dense explosions
// (with the effect objects switched off the count is the same).
//
// Counter allocs_per_frame: heap allocations per steady frame; steady_share: the share of steady frames.

#include "bench/AllocationCounter.h"
#include "bench/SteadyFrames.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Preferences.h"
#include "framework/CoinWallet.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/coins/Coin.h"
#include "game/coins/CoinSpawner.h"
#include "game/feedback/FirstShotHint.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it

#include <benchmark/benchmark.h>

namespace {

constexpr float step = 0.02f;
constexpr int period = 25;

void FeedbackFrame(benchmark::State& state) {
    Engine::LogCapture quiet;
    Engine::Application app;
    Engine::Preferences::SetInt(MainGame::Feedback::FirstShotHint::SeenKey, 1); // a returning player
    Content::RegisterMainScene(app);
    app.LoadScene(Content::MainSceneName);
    app.RunFrame(step);
    MainGame::Flow::GameManager::Instance()->StartGame();
    for (int i = 0; i < 100; ++i)
        app.RunFrame(step);
    Engine::Scene& scene = *app.ActiveScene();
    auto* spawner = scene.FindObjectOfType<MainGame::Board::BallsSpawner>();
    auto* coins = scene.FindObjectOfType<MainGame::Coins::CoinSpawner>();
    auto* shooter = scene.FindObjectOfType<MainGame::Board::BallShooter>();
    if (!spawner || !coins || !shooter) {
        state.SkipWithError("the main scene has no spawner, coin spawner or shooter");
        return;
    }
    int frame = 0;
    Bench::SteadyFrames steady;
    for (auto _ : state) {
        const std::size_t objectsBefore = scene.Objects().size();
        bool event = false;
        if (frame % period == 0) {
            state.PauseTiming();
            // A ball explodes, and a coin is collected (made here, outside the timing). An explosion adds
            // up to two balls of its colour; on a thin board the ball only announces its explosion (the
            // effects, the score, the refill and the new balls follow) and stays, so the board never runs
            // empty and never fills up.
            MainGame::Balls::Ball* chosen = nullptr;
            int live = 0;
            for (const auto& entry : spawner->SpawnedBalls())
                if (MainGame::Balls::Ball* ball = entry.Get(); ball && !ball->BallMovement()->IsLeaving()) {
                    chosen = chosen ? chosen : ball;
                    ++live;
                }
            if (chosen) {
                chosen->SetCurrentScore(5);
                if (live > 8)
                    chosen->BallMovement()->Explode();
                else
                    MainGame::Balls::BallMovement::OnABallExplode.Raise(*chosen);
                chosen->SetCurrentScore(1);
            }
            if (MainGame::Balls::Ball* barrel = shooter->CurrentBall()) {
                coins->OnABallWasShotHandle(*barrel, 0);
                if (auto* coin = coins->SpawnedCoins().empty() ? nullptr : coins->SpawnedCoins().back().Get())
                    coin->CollisionEnterHandle();
            }
            event = true;
            state.ResumeTiming();
        }
        Bench::AllocationScope allocations;
        app.RunFrame(step);
        const std::uint64_t made = allocations.Count();
        ++frame;
        steady.Record(made, !event && scene.Objects().size() == objectsBefore);
    }
    steady.Report(state);
}

BENCHMARK(FeedbackFrame);

} // namespace
