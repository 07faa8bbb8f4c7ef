// GameFrame/<n>: one whole headless frame of the main scene while a game is being played (physics and its
// contact callbacks, every component's Update, frame tasks, the event system, widget layout; the null
// backends draw nothing) with n balls on the board. Each frame lasts 0.02 scaled seconds, one physics step.
//
// The balls are the game's own balls, made from the chosen ball set's templates as the spawner makes them,
// and they follow the scripted motion of ScriptedBoard.h on a board whose walls are moved to that board's
// place, so the frame compares with PhysicsStep/Bullet/<n>. They obey the game's rules: same colours fuse,
// balls grow and explode. At every reset (outside the timing) the board is laid out again: the balls still
// as they were made go back to their spots, the others are made afresh.
//
// Counter allocs_per_frame: heap allocations per steady frame, one in which nothing is created or destroyed.
// A frame right after a creation is not steady either: it runs the new objects' Start (the first frame after
// a reset, and the frame after a fusion made its effect). steady_share: the share of steady frames.

#include "bench/AllocationCounter.h"
#include "bench/FixedIterations.h"
#include "bench/ScriptedBoard.h"
#include "bench/Statistics.h"
#include "bench/SteadyFrames.h"
#include "content/scenes/MainScene.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/balls/BallSet.h"
#include "game/board/BallShooter.h"
#include "game/feedback/FirstShotHint.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h" // GameManager.h refers to it
#include "game/settings/MainSceneInstaller.h"
#include "game/shop/BallSetManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Engine::Vector3;
using MainGame::Balls::Ball;
using MainGame::Balls::BallType;

class PlayingMainScene {
public:
    explicit PlayingMainScene(int balls) : count(balls), board(Bench::MakeBoard(balls)) {
        // A returning player's game: the first game's hint (shown until a first shot, which the scripted
        // board never fires) has been seen.
        Engine::Preferences::SetInt(MainGame::Feedback::FirstShotHint::SeenKey, 1);
        Content::RegisterMainScene(app);
        app.LoadScene(Content::MainSceneName);
        app.RunFrame(Bench::step);
        MainGame::Flow::GameManager::Instance()->StartGame();
        for (int i = 0; i < 100; ++i) // the shooter's first ball moves in and grows
            app.RunFrame(Bench::step);
        Engine::Scene& scene = *app.ActiveScene();
        shooter = scene.FindObjectOfType<MainGame::Board::BallShooter>();
        installer = scene.FindObjectOfType<MainGame::Settings::MainSceneInstaller>();
        auto* manager = scene.FindObjectOfType<MainGame::Shop::BallSetManager>();
        ballSet = manager ? manager->GetCurrentPurchaseObjectOrDefault() : nullptr;
        holder = &scene.Find("BallsHolder")->GetTransform();
        const char* walls[] = {"LeftWall", "RightWall", "BackWall", "FarWall"};
        for (int w = 0; w < 4; ++w) {
            Engine::Transform& wall = scene.Find(walls[w])->GetTransform();
            wall.SetPosition(board.walls[static_cast<std::size_t>(w)]);
            wall.SetLocalScale(board.wallSizes[static_cast<std::size_t>(w)]);
            // The walls' material as the physics benchmarks give it, so the balls bounce along the same
            // paths.
            auto* collider = wall.GetGameObject().GetComponent<Engine::Collider>();
            collider->SetFriction(Bench::friction);
            collider->SetBounciness(Bench::bounciness);
        }
        velocities.resize(static_cast<std::size_t>(count));
    }

    bool Ready() const { return shooter && installer && ballSet && holder; }

    static bool AsMade(const Ball& ball) {
        const Engine::Rigidbody* body = ball.RigidBody();
        return ball.GetGameObject().IsAlive() && ball.CurrentScore() == 1 && body && !body->IsKinematic() &&
               ball.GetTransform().LocalScale() == Vector3(Bench::radius) && ball.BallMovement() &&
               !ball.BallMovement()->IsLeaving();
    }

    /// Lays out the n balls with reset `reset`'s motion. As the physics benchmarks put their bodies back,
    /// a ball still as it was made (not grown, fused, leaving or held) is put back on its spot; the others
    /// are replaced by new ones from the templates. The shooter's own balls stay.
    void Reset(int reset) {
        static constexpr BallType colours[] = {BallType::Red, BallType::Purple, BallType::Yellow,
                                               BallType::Green, BallType::Blue};
        std::vector<Ball*> reusable[std::size(colours)];
        std::vector<Engine::GameObject*> old;
        for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
            Engine::GameObject& child = holder->GetChild(i).GetGameObject();
            Ball* ball = child.GetComponent<Ball>();
            if (!ball || ball == shooter->CurrentBall() || ball == shooter->NextBall())
                continue;
            const auto colour = std::find(std::begin(colours), std::end(colours), ball->Type());
            if (AsMade(*ball) && colour != std::end(colours))
                reusable[colour - std::begin(colours)].push_back(ball);
            else
                old.push_back(&child);
        }

        Bench::ScriptedVelocities(reset, velocities);
        for (int i = 0; i < count; ++i) {
            std::vector<Ball*>& spare = reusable[static_cast<std::size_t>(i) % std::size(colours)];
            Ball* ball = nullptr;
            if (!spare.empty()) {
                ball = spare.back();
                spare.pop_back();
                ball->RigidBody()->SetPosition(Bench::GridSpot(board, i));
                ball->RigidBody()->SetRotation(Engine::Quaternion(1, 0, 0, 0));
                ball->RigidBody()->SetAngularVelocity(Vector3(0.0f));
            } else {
                const Ball& ballTemplate =
                    *ballSet->GetBall(colours[static_cast<std::size_t>(i) % std::size(colours)]);
                ball = &Engine::Instantiate(ballTemplate, Bench::GridSpot(board, i),
                                            Engine::Quaternion(1, 0, 0, 0), holder);
                ball->GetTransform().SetLocalScale(Vector3(Bench::radius));
                ball->SetCommonSetting(&installer->GamePlaySetting().BallSetting());
                Engine::Rigidbody& body = *ball->RigidBody();
                body.SetDrag(Bench::drag);
                body.SetAngularDrag(Bench::angularDrag);
                ball->Collider()->SetFriction(Bench::friction);
                ball->Collider()->SetBounciness(Bench::bounciness);
            }
            ball->RigidBody()->SetVelocity(velocities[static_cast<std::size_t>(i)]);
        }
        for (const std::vector<Ball*>& spare : reusable)
            for (Ball* ball : spare)
                old.push_back(&ball->GetGameObject());
        for (Engine::GameObject* object : old)
            Engine::DestroyImmediate(*object);
    }

    void Frame() { app.RunFrame(Bench::step); }
    std::size_t ObjectCount() const { return app.ActiveScene()->Objects().size(); }

private:
    Engine::Application app;
    int count;
    Bench::Board board;
    std::vector<Vector3> velocities;
    MainGame::Board::BallShooter* shooter = nullptr;
    MainGame::Settings::MainSceneInstaller* installer = nullptr;
    const MainGame::Balls::BallSet* ballSet = nullptr;
    Engine::Transform* holder = nullptr;
};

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

void GameFrame(benchmark::State& state) {
    {
        Bench::AllocationScope probe;
        benchmark::DoNotOptimize(new int(1));
        if (probe.Count() == 0) {
            state.SkipWithError("the allocation counter is not linked in");
            return;
        }
    }
    Engine::LogCapture quiet;
    PlayingMainScene game(static_cast<int>(state.range(0)));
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
