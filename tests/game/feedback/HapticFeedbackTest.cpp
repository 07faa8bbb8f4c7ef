// Buzzes in the real main scene through the haptics seam: a merge buzzes short, an explosion long, the
// Vibration switch and reduced motion silence them, the board cleared at a game's end is quiet; the screen
// is kept awake only while a board is in play and time runs.

#include "game/feedback/HapticFeedback.h"

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSettings.h"
#include "game/balls/Ball.h"
#include "game/balls/BallMovement.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using MainGame::Feedback::HapticFeedback;

struct Switches {
    const char* name;
    bool vibration, reducedMotion, buzzes;
};

TEST(HapticFeedbackTest, MergesAndExplosionsBuzzAsTheSettingsAllow) {
    for (const Switches& c :
         {Switches{"on", true, false, true}, Switches{"switched off", false, false, false},
          Switches{"reduced motion", true, true, false}}) {
        Tests::MainScene game;
        auto haptics = std::make_unique<Engine::NullHapticsBackend>();
        const Engine::NullHapticsBackend& record = *haptics;
        game.app.SetHaptics(std::move(haptics));
        Framework::MenuSettings::SetVibration(c.vibration);
        Framework::MenuSettings::SetReducedMotion(c.reducedMotion);
        game.StartGame();
        auto balls = Engine::Scene::Current()->FindObjectsOfType<MainGame::Balls::Ball>();
        ASSERT_GE(balls.size(), 2u);
        MainGame::Balls::BallMovement::OnABallDestroyed.Raise(*balls[0]);
        game.RunFrames(1);
        MainGame::Balls::BallMovement::OnABallExplode.Raise(*balls[1]);
        game.RunFrames(1);
        const std::vector<int> expected = c.buzzes ? std::vector<int>{HapticFeedback::MergeMilliseconds,
                                                                      HapticFeedback::ExplosionMilliseconds}
                                                   : std::vector<int>{};
        EXPECT_EQ(record.Requests(), expected) << c.name;
        EXPECT_LT(HapticFeedback::MergeMilliseconds, HapticFeedback::ExplosionMilliseconds);

        // The end of the game clears the board ball by ball (the first at once): no buzz for those.
        game.Board().OnBoardDestroyed.Raise();
        game.RunFrames(30);
        EXPECT_EQ(record.Requests(), expected) << c.name << ": the cleared board is quiet";
    }
}

TEST(HapticFeedbackTest, TheScreenStaysAwakeOnlyWhileABoardIsInPlayAndTimeRuns) {
    Tests::MainScene game;
    EXPECT_FALSE(game.app.KeepScreenAwake()) << "the title lets the screen sleep";
    game.StartGame();
    game.RunFrames(1);
    EXPECT_TRUE(game.app.KeepScreenAwake());
    game.Find<Framework::MenuLayer>()->Pause();
    game.RunFrames(1);
    EXPECT_FALSE(game.app.KeepScreenAwake()) << "released on pause";
    game.Find<Framework::MenuLayer>()->Resume();
    game.RunFrames(1);
    EXPECT_TRUE(game.app.KeepScreenAwake());
    game.Board().OnBoardDestroyed.Raise();
    game.RunFrames(1);
    EXPECT_FALSE(game.app.KeepScreenAwake()) << "released at the game's end";

    // The platform asks when it needs to know: a reloaded scene answers for itself, and a scene without
    // the answering components asks nothing of the ones gone.
    game.app.LoadScene(Content::MainSceneName);
    game.RunFrames(1);
    game.StartGame();
    EXPECT_TRUE(game.app.KeepScreenAwake()) << "the reloaded scene's game";
    EXPECT_TRUE(game.app.BackWanted()) << "and its back key";
    game.app.RegisterScene("Bare", [](Engine::Scene& scene) { scene.CreateGameObject("Nothing"); });
    game.app.LoadScene("Bare");
    game.RunFrames(1);
    EXPECT_FALSE(game.app.KeepScreenAwake());
    EXPECT_FALSE(game.app.BackWanted());
}

} // namespace
