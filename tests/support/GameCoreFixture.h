#pragma once
// One test scene in the deterministic fixture, with helpers to make balls from the shipped templates and a
// recorder of the ball events.

#include "content/balls/BallTemplates.h"
#include "engine/core/Scene.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Settings.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tests {

using MainGame::Balls::Ball;
using MainGame::Balls::BallMovement;
using MainGame::Balls::BallType;

/// One ball event as the subscribers saw it (the ball is intact when they run).
struct BallEvent {
    std::string kind; // "destroyed" or "explode"
    int ballId;
    BallType type;
    int score;
    Engine::Vector3 scale;
};

/// Subscribes to both ball events for its lifetime.
class BallEventRecorder {
public:
    BallEventRecorder() {
        subscriptions += BallMovement::OnABallDestroyed.Connect(destroyedHandle);
        subscriptions += BallMovement::OnABallExplode.Connect(explodeHandle);
    }
    BallEventRecorder(const BallEventRecorder&) = delete;
    BallEventRecorder& operator=(const BallEventRecorder&) = delete;

    int Count(const std::string& kind, const Ball& ball) const { return Count(kind, ball.GetInstanceID()); }
    int Count(const std::string& kind, int id) const {
        int n = 0;
        for (const auto& e : events)
            if (e.kind == kind && e.ballId == id)
                ++n;
        return n;
    }
    /// Events of either kind about one ball.
    int CountAll(int id) const { return Count("destroyed", id) + Count("explode", id); }

    std::vector<BallEvent> events;

private:
    void Record(const char* kind, Ball& ball) {
        events.push_back(
            {kind, ball.GetInstanceID(), ball.Type(), ball.CurrentScore(), ball.GetTransform().LocalScale()});
    }
    Engine::Handler<Ball&> destroyedHandle{[this](Ball& b) { Record("destroyed", b); }};
    Engine::Handler<Ball&> explodeHandle{[this](Ball& b) { Record("explode", b); }};
    Engine::Connections subscriptions; // last: they end before the handlers above go
};

/// A test scene, empty unless a builder fills it, in the one deterministic fixture.
class SceneTest : public SceneFixture {
protected:
    SceneTest() {
        app.RegisterScene("Test", [this](Engine::Scene& scene) {
            if (build)
                build(scene);
        });
    }

    /// Loads the test scene (the builder runs first).
    Engine::Scene& Load(std::function<void(Engine::Scene&)> builder = {}) {
        build = std::move(builder);
        app.LoadScene("Test");
        return Scene();
    }
    Engine::Scene& Scene() const { return *app.ActiveScene(); }

    /// A ball of the default set, made as the shooter and spawner make them: instantiated, then given the
    /// shared record; then placed and scored for the test.
    Ball& SpawnBall(BallType type, Engine::Vector3 position, const MainGame::Balls::BallSetting& setting,
                    int score = 1, float scale = Content::BallTemplates::DefaultScale) {
        const Ball* original = Content::BallTemplates::Get().DefaultSet().GetBall(type);
        Ball& ball = Scene().Instantiate(*original, position, Engine::Math::Identity);
        ball.SetCommonSetting(&setting);
        ball.SetCurrentScore(score);
        ball.GetTransform().SetLocalScale(Engine::Vector3(scale));
        ball.GetTransform().SetPosition({position.x, scale, position.z});
        return ball;
    }

    Engine::Application& app = App();
    std::function<void(Engine::Scene&)> build;
};

} // namespace Tests

/// The fixture's former namespace, for tests written against it.
namespace GameCoreTests {
using namespace Tests;
} // namespace GameCoreTests
