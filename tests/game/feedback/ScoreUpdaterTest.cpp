// Score from balls leaving the board: each ball adds its own current score once, whether it dies or
// explodes; without a score keeper nothing happens; a destroyed updater adds nothing.

#include "game/feedback/ScoreUpdater.h"

#include "content/balls/BallTemplates.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/ScoreKeeper.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "game/settings/MainSceneInstaller.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using MainGame::Balls::Ball;

namespace {

// A small scene with just an installer, a score updater and, if wanted, a score keeper, so that
// the score can change only through balls the test makes. The pointers are filled while the scene
// loads, and keeper stays null without one. The registered builder captures this, so the object
// must not be copied or moved.
struct ScoreScene {
    Application app;
    Framework::ScoreKeeper* keeper = nullptr;
    MainGame::Feedback::ScoreUpdater* updater = nullptr;
    MainGame::Settings::MainSceneInstaller* installer = nullptr;

    explicit ScoreScene(bool withKeeper = true) {
        app.RegisterScene("Main", [this, withKeeper](Scene& scene) {
            installer =
                &scene.CreateGameObject("installer").AddComponent<MainGame::Settings::MainSceneInstaller>();
            if (withKeeper)
                keeper = &scene.CreateGameObject("services").AddComponent<Framework::ScoreKeeper>();
            updater = &scene.CreateGameObject("score").AddComponent<MainGame::Feedback::ScoreUpdater>();
        });
        app.LoadScene("Main");
        app.RunFrame(0.02f);
    }
    // Copies the red template and gives it the installer's ball setting, since no spawner prepares
    // it here. The score is set by hand so each test knows what the ball is worth.
    Ball& MakeBall(int score) {
        const Ball& original =
            *Content::BallTemplates::Get().DefaultSet().GetBall(MainGame::Balls::BallType::Red);
        Ball& ball = Engine::Instantiate(original, Engine::Vector3(0.0f), Engine::Math::Identity);
        ball.SetCommonSetting(&installer->GamePlaySetting().BallSetting());
        ball.SetCurrentScore(score);
        return ball;
    }
};

TEST(ScoreUpdaterTest, EveryBallLeavingTheBoardAddsItsCurrentScoreOnce) {
    ScoreScene scene;
    scene.MakeBall(5).BallMovement()->Explode();
    EXPECT_EQ(scene.keeper->CurrentScore(), 5) << "an explosion adds the exploding ball's score";
    Ball& absorbed = scene.MakeBall(1);
    absorbed.BallMovement()->Die();
    // The second call must add nothing: the total goes from 5 to 6, not to 7.
    absorbed.BallMovement()->Die();
    EXPECT_EQ(scene.keeper->CurrentScore(), 6) << "a ball that dies adds its score, once";
    for (int i = 0; i < 3; ++i)
        scene.MakeBall(1).BallMovement()->Die();
    EXPECT_EQ(scene.keeper->CurrentScore(), 9) << "three balls cleared from the board add three";
    scene.app.RunFrame(0.02f);
}

TEST(ScoreUpdaterTest, WithoutAScoreKeeperBallEventsChangeNothingAndReportNothing) {
    ScoreScene scene(false);
    // Capturing starts after the scene is built, so only messages caused by the balls count, of
    // whatever severity.
    Engine::LogCapture log;
    scene.MakeBall(3).BallMovement()->Explode();
    scene.MakeBall(1).BallMovement()->Die();
    scene.app.RunFrame(0.02f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ScoreUpdaterTest, ADestroyedUpdaterNoLongerScores) {
    ScoreScene scene;
    Engine::Destroy(scene.updater->GetGameObject());
    // The frame lets the destruction take effect before any ball leaves. The updater pointer must
    // not be used after this.
    scene.app.RunFrame(0.02f);
    scene.MakeBall(4).BallMovement()->Explode();
    scene.MakeBall(1).BallMovement()->Die();
    // A living updater would have made this 5, from 4 for the explosion and 1 for the death.
    EXPECT_EQ(scene.keeper->CurrentScore(), 0);
    scene.app.RunFrame(0.02f);
}

} // namespace
