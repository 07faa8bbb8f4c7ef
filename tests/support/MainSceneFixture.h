#pragma once
// The real main scene in the deterministic run (HeadlessRun), for tests of how the game's parts work
// together: Settings(patch) over the shipped file, the game's fixed frame, a seeded random source,
// preferences in memory. A test makes one in its body: MainScene scene(R"({"coinSpawnerSetting": ...})");

#include "content/scenes/MainScene.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/CoinWallet.h"
#include "framework/ScoreKeeper.h"
#include "framework/SoundManager.h"
#include "game/board/BallShooter.h"
#include "game/board/BallsSpawner.h"
#include "game/board/BoardStateHandler.h"
#include "game/coins/CoinSpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tests {

class MainScene : public HeadlessRun {
public:
    explicit MainScene(const std::string& overrides = "{}", std::uint64_t seed = 1)
        : app(Restart(seed)), settings(Settings(overrides)) {
        app.RegisterScene(Content::MainSceneName,
                          [this](Engine::Scene& scene) { Content::BuildMainScene(scene, settings); });
        app.LoadScene(Content::MainSceneName);
        RunFrames(1);
    }

    Engine::Application& app;
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (beforeFrame)
                beforeFrame();
            app.RunFrame(app.FixedFrameDuration());
        }
    }
    void RunSeconds(double seconds) {
        const double end = Engine::Time::GameTime() + seconds - 1e-6;
        while (Engine::Time::GameTime() < end)
            RunFrames(1);
    }
    /// Runs frames until `done` holds (true) or `seconds` of game time have passed (false).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = Engine::Time::GameTime() + seconds;
        while (!done()) {
            if (Engine::Time::GameTime() > end)
                return false;
            RunFrames(1);
        }
        return true;
    }
    /// The menu's play button.
    void StartGame() {
        MainGame::Flow::GameManager::Instance()->StartGame();
        RunFrames(1);
    }

    template <class T> T* Find() const { return Engine::Scene::Current()->FindObjectOfType<T>(); }
    MainGame::Board::BallShooter& Shooter() const { return *Find<MainGame::Board::BallShooter>(); }
    MainGame::Board::BoardStateHandler& Board() const { return *Find<MainGame::Board::BoardStateHandler>(); }
    MainGame::Board::BallsSpawner& Spawner() const { return *Find<MainGame::Board::BallsSpawner>(); }
    MainGame::Coins::CoinSpawner& Coins() const { return *Find<MainGame::Coins::CoinSpawner>(); }
    Framework::CoinWallet& Wallet() const { return *Framework::CoinWallet::Instance(); }
    Framework::ScoreKeeper& Keeper() const { return *Framework::ScoreKeeper::Instance(); }

    /// Fires the barrel ball straight ahead as a drag would, once the shooter accepts a shot.
    bool ShootWhenReady(double seconds = 5.0) {
        auto& shooter = Shooter();
        if (!RunUntil([&] { return shooter.IsShootable() && shooter.CurrentBall(); }, seconds))
            return false;
        const Engine::Vector3 barrel = shooter.CurrentBall()->GetTransform().Position();
        shooter.Shoot(barrel, barrel - Engine::Vector3(0.0f, 0.0f, 1.5f));
        return true;
    }

    /// Called before every frame the fixture runs (an input driver, a player).
    std::function<void()> beforeFrame;

private:
    std::shared_ptr<MainGame::Settings::GamePlaySetting> settings;
};

} // namespace Tests

/// The helper's former namespace, for tests written against it.
namespace MainSceneTests {
using namespace Tests;
} // namespace MainSceneTests
