#pragma once
// The board scene (content/board/BoardScene.h) in the deterministic fixture, with the shipped settings
// patched per test (Settings) and a seed per load. Frames run at the game's fixed duration. Helpers drag the
// real pointer over the input surface and record the shooter's and the board's events in the order they were
// raised.

#include "content/board/BoardScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Settings.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

using Engine::Vector3;
using MainGame::Balls::Ball;
using MainGame::Balls::BallMovement;
using MainGame::Balls::BallType;

/// Everything the board and its shooter announce, as readable lines, with the scaled time of each.
class BoardRecorder {
public:
    explicit BoardRecorder(const Content::BoardParts& board)
        : shooter(board.shooter), boardState(board.boardState) {
        shot = Engine::Handler<Ball&, int>([this](Ball& ball, int remained) {
            shotBalls.emplace_back(&ball);
            Add("shot " + std::to_string(remained));
        });
        added = Engine::Handler<int, int>([this](int remained, int count) {
            Add("added " + std::to_string(remained) + " " + std::to_string(count));
        });
        out = Engine::Handler<>([this] { Add("out"); });
        created = Engine::Handler<>([this] { Add("board created"); });
        destroyed = Engine::Handler<>([this] { Add("board destroyed"); });
        gameOver = Engine::Handler<>([this] { Add("game over"); });
        ballDestroyed = Engine::Handler<Ball&>([this](Ball&) { Add("ball destroyed"); });
        ballExploded = Engine::Handler<Ball&>([this](Ball& ball) {
            explodedBalls.push_back({ball.GetInstanceID(), ball.Type(), ball.CurrentScore()});
            Add("ball exploded");
        });
        subscriptions += shooter->OnABallWasShot.Connect(shot);
        subscriptions += shooter->OnMoreBallsAdded.Connect(added);
        subscriptions += shooter->OnRunningOutOfBall.Connect(out);
        subscriptions += boardState->OnBoardCreated.Connect(created);
        subscriptions += boardState->OnBoardDestroyed.Connect(destroyed);
        subscriptions += MainGame::Flow::GameManager::OnGameOver.Connect(gameOver);
        subscriptions += BallMovement::OnABallDestroyed.Connect(ballDestroyed);
        subscriptions += BallMovement::OnABallExplode.Connect(ballExploded);
    }
    BoardRecorder(const BoardRecorder&) = delete;
    BoardRecorder& operator=(const BoardRecorder&) = delete;

    std::vector<std::string> lines;
    std::vector<double> times;
    /// Empty once their ball has left the board.
    std::vector<Engine::Ref<Ball>> shotBalls;
    struct Exploded {
        int id;
        BallType type;
        int score;
    };
    std::vector<Exploded> explodedBalls;

    /// The scaled time of the first line equal to `line`, or -1.
    double TimeOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line)
                return times[i];
        return -1.0;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines)
            n += l == line ? 1 : 0;
        return n;
    }
    void Clear() {
        lines.clear();
        times.clear();
        shotBalls.clear();
        explodedBalls.clear();
    }

private:
    void Add(std::string line) {
        lines.push_back(std::move(line));
        times.push_back(Engine::Time::GameTime());
    }
    Engine::Ref<MainGame::Board::BallShooter> shooter;
    Engine::Ref<MainGame::Board::BoardStateHandler> boardState;
    Engine::Handler<Ball&, int> shot;
    Engine::Handler<int, int> added;
    Engine::Handler<> out, created, destroyed, gameOver;
    Engine::Handler<Ball&> ballDestroyed, ballExploded;
    Engine::Connections subscriptions; // last: they end before the handlers above go
};

class BoardFixture : public SceneFixture {
protected:
    void TearDown() override {
        recorder.reset();
        driver.reset();
        application.reset();
    }

    /// Loads the board scene with Settings(patch) in a new application seeded with `seed`, and runs its
    /// first frame (the game manager enters Prepare). `beforeLoad` runs once the application has started.
    void Load(const std::string& patch = "{}", std::uint64_t seed = 1,
              const std::function<void()>& beforeLoad = {}) {
        TearDown();
        setting = Settings(patch);
        scenesBuilt = 0;
        Restart(seed);
        if (beforeLoad)
            beforeLoad();
        app->RegisterScene("Board", [this](Engine::Scene& scene) {
            parts = Content::BuildBoardScene(scene, setting);
            ++scenesBuilt;
        });
        app->LoadScene("Board");
        driver = std::make_unique<Engine::InputDriver>(*app);
        recorder = std::make_unique<BoardRecorder>(parts.board);
        Frames(1);
    }

    /// Loads and starts a game: the board is laid out and the shooter loaded.
    void LoadAndStart(const std::string& patch = "{}", std::uint64_t seed = 1) {
        Load(patch, seed);
        parts.gameManager->StartGame();
        Frames(1);
    }

    void Frames(int count) { app->RunFixedFrames(count); }
    float FrameTime() const { return app->FixedFrameDuration(); }
    void RunSeconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / FrameTime() - 1e-6))); }
    /// Runs frames until `done` holds; false when it did not within `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds / FrameTime()));
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            Frames(1);
        }
        return done();
    }

    /// A drag with the real pointer over the input surface: press, move, release, one frame each.
    void Drag(const Vector3& from, const Vector3& to, int pointer = 0) {
        driver->PressWorld(from, pointer);
        Frames(1);
        driver->MoveWorld(to, pointer);
        Frames(1);
        driver->ReleaseWorld(to, pointer);
        Frames(1);
    }

    /// Waits for the shooter to accept a shot, then pulls straight back from behind the barrel.
    void ShootWhenReady(float pull = 2.0f, float sideways = 0.0f) {
        ASSERT_TRUE(RunUntil([&] { return Shooter().IsShootable() && Shooter().CurrentBall(); }, 5.0));
        Drag({0.0f, 0.0f, -6.0f}, {-sideways, 0.0f, -6.0f - pull});
    }

    MainGame::Board::BallShooter& Shooter() { return *parts.board.shooter; }
    MainGame::Board::BallsSpawner& Spawner() { return *parts.board.spawner; }
    std::vector<Ball*> PresentBoardBalls() const {
        std::vector<Ball*> balls;
        for (const auto& entry : parts.board.spawner->SpawnedBalls())
            if (Ball* ball = entry.Get())
                balls.push_back(ball);
        return balls;
    }

    std::shared_ptr<MainGame::Settings::GamePlaySetting> setting;
    std::unique_ptr<Engine::Application>& app = application;
    std::unique_ptr<Engine::InputDriver> driver;
    std::unique_ptr<BoardRecorder> recorder;
    Content::BoardSceneParts parts;
    /// Loads of the board scene since the application started (a restart reloads it).
    int scenesBuilt = 0;
};

} // namespace Tests

/// The fixture's former namespace, for tests written against it.
namespace Tests {
using namespace Tests;
} // namespace Tests
