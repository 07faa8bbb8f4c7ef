// Coin motion with a fixed frame time: the bob's heights frame by frame, the per-frame spin, the rise after a
// pickup and its end, and bounce times without duration.

#include "game/coins/CoinMovement.h"

#include "engine/app/Application.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::Scene;
using Engine::Vector3;
using MainGame::Coins::CoinMovement;
using MainGame::Coins::CoinMovementSetting;

namespace {

// A power of two, so that summed frame times land exactly on the ends of each half.
constexpr float frame = 1.0f / 16.0f;
constexpr float coinRestY = -0.1f;

struct CoinScene {
    Application app;
    CoinMovementSetting setting;
    Engine::Ref<CoinMovement> coin;

    explicit CoinScene(CoinMovementSetting record = {}) : setting(record) {
        app.RegisterScene("Main", [this](Scene& scene) {
            Engine::GameObject& object = scene.CreateGameObject("coin");
            object.GetTransform().SetPosition(Vector3(1.0f, coinRestY, 2.0f));
            CoinMovement& movement = object.AddComponent<CoinMovement>();
            movement.SetCommonSetting(&setting);
            coin = &movement;
        });
        app.LoadScene("Main");
    }
    float Height() const { return coin->GetTransform().Position().y; }
    /// Runs `frames` frames and returns the height after each.
    std::vector<float> Heights(int frames, float frameTime = frame) {
        std::vector<float> heights;
        for (int i = 0; i < frames && coin; ++i) {
            app.RunFrame(frameTime);
            if (coin)
                heights.push_back(Height());
        }
        return heights;
    }
};

void ExpectHeights(const std::vector<float>& actual, const std::vector<float>& expectedAboveRest) {
    ASSERT_EQ(actual.size(), expectedAboveRest.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], coinRestY + expectedAboveRest[i], 1e-6f) << "after frame " << i + 1;
}

TEST(CoinMovementTest, ADefaultBounceRisesAQuarterUnitInAQuarterSecondAndFallsBackExactly) {
    CoinScene scene;
    // The first frame steps twice: once when the motion starts before the frame, once at its end.
    // Rising: t = 0.125, 0.1875, 0.25 of 0.25 s; falling: r = 0.0625 … 0.25; then the next cycle.
    ExpectHeights(scene.Heights(11),
                  {0.125f, 0.1875f, 0.25f, 0.1875f, 0.125f, 0.0625f, 0.0f, 0.0625f, 0.125f, 0.1875f, 0.25f});
    const Vector3 position = scene.coin->GetTransform().Position();
    EXPECT_EQ(position.x, 1.0f) << "the bob moves only the height";
    EXPECT_EQ(position.z, 2.0f);
}

TEST(CoinMovementTest, TheSpinTurnsTheSameAngleEveryFrameWhateverTheFrameTime) {
    for (float frameTime : {Tests::Frame, 1.0f / 16.0f, 0.5f}) {
        CoinScene scene;
        scene.Heights(10, frameTime);
        // Eleven turns of 2.5 degrees about the coin's own up axis (two in the first frame).
        const auto rotation = scene.coin->GetTransform().Rotation();
        EXPECT_NEAR(Engine::Math::Angle(rotation * Engine::Math::Up, Engine::Math::Up), 0.0f, 1e-3f);
        EXPECT_NEAR(Engine::Math::Angle(rotation * Engine::Math::Forward, Engine::Math::Forward), 27.5f,
                    1e-3f)
            << "frame time " << frameTime;
    }
}

TEST(CoinMovementTest, APickupMidRiseStartsTheRiseFromTheCurrentHeightAndTheCoinGoesWhenItEnds) {
    CoinScene scene;
    scene.Heights(2);
    const float pickedAt = scene.Height(); // 0.1875 above rest, halfway up a bounce
    scene.coin->GoUp();
    EXPECT_TRUE(scene.coin->Stopped());
    // The rise lasts 0.375 s: 10 units in six steps of 1/16 s, the first right away.
    EXPECT_NEAR(scene.Height(), pickedAt + 10.0f / 6.0f, 1e-5f);
    const auto heights = scene.Heights(5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(heights[static_cast<std::size_t>(i)], pickedAt + 10.0f * static_cast<float>(i + 2) / 6.0f,
                    1e-4f);
    EXPECT_NEAR(scene.Height(), pickedAt + 10.0f, 1e-6f) << "the rise reaches its top exactly";
    ASSERT_TRUE(scene.coin);
    scene.app.RunFrame(frame);
    EXPECT_FALSE(scene.coin) << "destroyed at the step after the top";
}

TEST(CoinMovementTest, AFrameLongerThanTheRiseTakesTheCoinUpInOneStepAndAwayAtTheNext) {
    CoinScene scene;
    scene.Heights(1, 0.5f);
    const float pickedAt = scene.Height();
    scene.coin->GoUp();
    EXPECT_NEAR(scene.Height(), pickedAt + 10.0f, 1e-6f);
    scene.app.RunFrame(0.5f);
    EXPECT_FALSE(scene.coin);
}

TEST(CoinMovementTest, ASecondPickupStartsASecondRiseAndTheFirstToEndRemovesTheCoin) {
    CoinScene scene;
    scene.Heights(1);
    scene.coin->GoUp();
    scene.Heights(2);
    const float secondFrom = scene.Height();
    scene.coin->GoUp();
    scene.Heights(3);
    ASSERT_TRUE(scene.coin);
    EXPECT_GT(scene.Height(), secondFrom) << "both rises move the coin up";
    scene.app.RunFrame(frame);
    EXPECT_FALSE(scene.coin) << "the first rise ended and took the coin, ending the second";
}

TEST(CoinMovementTest, ABounceTimeWithoutDurationLeavesTheCoinRestingAndTheFramesRunning) {
    for (float bounceTime : {0.0f, -1.0f}) {
        CoinScene scene(CoinMovementSetting(2.5f, 0.25f, bounceTime, 0.75f, Engine::Math::Up));
        const auto heights = scene.Heights(8);
        for (float height : heights)
            EXPECT_EQ(height, coinRestY) << "bounce time " << bounceTime;
        EXPECT_NEAR(Engine::Math::Angle(scene.coin->GetTransform().Rotation() * Engine::Math::Forward,
                                        Engine::Math::Forward),
                    22.5f, 1e-3f)
            << "the spin goes on";
        scene.coin->GoUp();
        scene.Heights(7);
        EXPECT_FALSE(scene.coin) << "a resting coin still rises and goes when picked up";
    }
}

} // namespace
