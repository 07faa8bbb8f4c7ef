// The HUD's coin counter: a collected coin flies to it and the number ticks up when it lands, not before;
// coins collected in a row each fly and each count once.

#include "game/coins/Coin.h"
#include "game/feedback/CoinCounterDisplay.h"
#include "game/feedback/RemainedBallsDisplay.h"
#include "game/feedback/TextPop.h"
#include "tests/support/MainSceneFixture.h"

#include <gtest/gtest.h>

using MainGame::Coins::Coin;
using MainGame::Feedback::CoinCounterDisplay;
using Tests::MainScene;

namespace {

TEST(CoinCounterTest, ACollectedCoinFliesToTheCounterWhichTicksUpWhenItLands) {
    MainScene scene(R"({"coinSpawnerSetting": {"spawnRate": 1, "rewardAmount": 1}})");
    scene.StartGame();
    auto& counter = *scene.Find<CoinCounterDisplay>();
    ASSERT_TRUE(counter.counter->ActiveSelf()) << "shown with the board";
    const int start = scene.Wallet().Balance();
    EXPECT_EQ(counter.ShownBalance(), start);

    std::vector<Coin*> coins;
    for (int i = 0; i < 3; ++i) {
        scene.Coins().OnABallWasShotHandle(*scene.Shooter().CurrentBall(), 0);
        coins.push_back(scene.Coins().SpawnedCoins().back().Get());
    }
    scene.RunSeconds(1.0); // the board's first load has popped the ball counter; that is over
    const auto* ammoPop = scene.Find<MainGame::Feedback::RemainedBallsDisplay>()
                              ->remainedBallsText->GetComponent<MainGame::Feedback::TextPop>();
    ASSERT_NE(ammoPop, nullptr);
    EXPECT_FALSE(ammoPop->Popping());
    coins[0]->CollisionEnterHandle();
    EXPECT_TRUE(ammoPop->Popping()) << "the ball counter pops with the refill";
    coins[1]->CollisionEnterHandle();
    EXPECT_EQ(counter.CoinsInFlight(), 2);
    EXPECT_EQ(counter.ShownBalance(), start) << "nothing counted before the coins land";
    coins[1]->CollisionEnterHandle(); // a coin pays once, and flies once
    EXPECT_EQ(counter.CoinsInFlight(), 2);
    scene.RunSeconds(counter.flightTime + 0.1);
    EXPECT_EQ(counter.CoinsInFlight(), 0);
    EXPECT_EQ(counter.ShownBalance(), start + 2);
    EXPECT_TRUE(counter.counterPop->Popping());
    coins[2]->CollisionEnterHandle();
    scene.RunSeconds(counter.flightTime + 0.1);
    EXPECT_EQ(counter.ShownBalance(), scene.Wallet().Balance());
    EXPECT_EQ(counter.counterText->GetText(), std::to_string(start + 3));
}

} // namespace
