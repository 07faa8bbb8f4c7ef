// A settings file without a move curve: the game warns once at load and still plays, the next ball moving
// from the ammunition box into the barrel at an even pace, and the shots leaving from the barrel.

#include "engine/core/Log.h"
#include "game/balls/Ball.h"
#include "game/settings/MainSceneInstaller.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Engine::Vector3;

TEST(ReloadWithoutMoveCurve, WarnsOnceAtLoadAndTheBarrelBallStillReachesTheBarrel) {
    Engine::LogCapture log;
    auto game = std::make_unique<Tests::MainScene>(R"({"ballSetting": {"moveAnimationCurve": null}})");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "moveAnimationCurve"), 1) << "one clear warning at load";
    EXPECT_EQ(log.Errors().size(), 0u);

    game->StartGame();
    auto& shooter = game->Shooter();
    const Vector3 barrel = game->Find<MainGame::Settings::MainSceneInstaller>()
                               ->GamePlaySetting()
                               .BallShooterSetting()
                               .BarrelPosition();
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        ASSERT_TRUE(game->RunUntil([&] { return shooter.IsShootable() && shooter.CurrentBall(); }, 5.0))
            << "the shooter reloads";
        const Vector3 at = shooter.CurrentBall()->GetTransform().Position();
        EXPECT_NEAR(at.x, barrel.x, 1e-3f);
        EXPECT_NEAR(at.z, barrel.z, 1e-3f) << "the barrel ball stands in the barrel, not in the box";
        ASSERT_TRUE(game->ShootWhenReady());
        game->RunFrames(1);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "moveAnimationCurve"), 1);
}

} // namespace
