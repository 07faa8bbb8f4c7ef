// Values in their allowed range never make the game grow without end: a coin's reward and the balls a
// shooter holds are bounded (a cut setting is warned about), scores add up without overflowing, and the
// null audio backend of headless runs keeps only the latest requests; a board that feeds itself stops at its
// bound.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "framework/ScoreKeeper.h"
#include "game/board/BallShooter.h"
#include "game/board/BallShooterSetting.h"
#include "game/board/BallsSpawner.h"
#include "game/coins/CoinSpawnerSetting.h"
#include "game/settings/GamePlaySettingFile.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/GameCoreFixture.h"
#include "tests/support/TempDirectory.h"
#include "tools/play/HeadlessSession.h"

#include <climits>
#include <gtest/gtest.h>

using Engine::LogCapture;
using MainGame::Board::BallShooterSetting;
using MainGame::Coins::CoinSpawnerSetting;
using MainGame::Settings::GamePlaySettingFile;

namespace {

TEST(BoundedGrowthTest, ARewardBeyondItsBoundIsCutWithAWarning) {
    // 101 and 100 stand on either side of the bound: the first is cut and warned about, the second
    // is kept silently. 2147483647 is the largest value an int can hold.
    const struct {
        const char* reward;
        int expected;
        int warnings;
    } cases[] = {
        {"2147483647", CoinSpawnerSetting::MaxRewardAmount, 1},
        {"101", CoinSpawnerSetting::MaxRewardAmount, 1},
        {"100", 100, 0},
        {"3", 3, 0},
    };
    for (const auto& [reward, expected, warnings] : cases) {
        SCOPED_TRACE(reward);
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        LogCapture log;
        const auto setting = GamePlaySettingFile::Parse(
            std::string(R"({"coinSpawnerSetting": {"rewardAmount": )") + reward + "}}", "gameplay.json");
        EXPECT_EQ(setting->CoinSpawnerSetting().RewardAmount(), expected);
        // The warning has to name the setting by its full path, since the capture is searched for
        // that text.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "coinSpawnerSetting.rewardAmount"), warnings);
    }
}

TEST(BoundedGrowthTest, SumsHoldAtTheLargestIntInsteadOfOverflowing) {
    // 1073741824 is 2^30, so twice that is 2^31, just one more than INT_MAX. INT_MIN with -1
    // checks the lower end. INT_MAX with INT_MIN fits and must give the exact -1, so large
    // operands alone may not cause a cut.
    const struct {
        int a, b, sum;
    } cases[] = {
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, INT_MAX - 1, INT_MAX},
        {1073741824, 1073741824, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {2, 3, 5},
        {INT_MAX, INT_MIN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::Math::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

class BoundedScoresTest : public Tests::SceneTest {};

TEST_F(BoundedScoresTest, AFusedBallAndTheGameScoreStopAtTheLargestInt) {
    const auto settings = Tests::Settings(R"({"ballSetting": {"explosiveLimit": 100}})");
    // The keeper has to be in the scene for Instance() to find it further down.
    Load([](Engine::Scene& scene) {
        scene.CreateGameObject("Services").AddComponent<Framework::ScoreKeeper>();
    });
    using MainGame::Balls::BallType;
    // The two scores add up to far more than an int holds, so a plain sum in Fuse would turn
    // negative.
    auto& big = SpawnBall(BallType::Red, {0, 0, 0}, settings->BallSetting(), INT_MAX - 5);
    auto& other = SpawnBall(BallType::Red, {2, 0, 0}, settings->BallSetting(), 1073741824);
    big.BallMovement()->Fuse(other);
    EXPECT_EQ(big.CurrentScore(), INT_MAX);

    Framework::ScoreKeeper* keeper = Framework::ScoreKeeper::Instance();
    ASSERT_NE(keeper, nullptr);
    // The first addition leaves room for only 5 more, and the fused ball then brings INT_MAX. The
    // best score follows the current one and has to stop at the same value.
    keeper->Add(INT_MAX - 5);
    keeper->Add(big.CurrentScore());
    EXPECT_EQ(keeper->CurrentScore(), INT_MAX);
    EXPECT_EQ(keeper->BestScore(), INT_MAX);
}

class BoundedAmmunitionTest : public Tests::BoardFixture {};

TEST_F(BoundedAmmunitionTest, TheShooterHoldsAtMostItsBoundHoweverLargeARefill) {
    LoadAndStart();
    std::vector<int> added;
    // The second argument is the number of balls that were added; the first is not needed here.
    Engine::Handler<int, int> onAdded([&added](int, int count) { added.push_back(count); });
    Shooter().OnMoreBallsAdded.Add(onAdded);
    // This refill already fills the shooter to its bound, which leaves no room for the next.
    Shooter().AddAmmos(5000);
    ASSERT_LE(Shooter().RemainedAmmo(), BallShooterSetting::MaxAmmo);
    // Added to a full shooter, INT_MAX would overflow if the sum were made before the cut.
    Shooter().AddAmmos(INT_MAX);
    EXPECT_EQ(Shooter().RemainedAmmo(), BallShooterSetting::MaxAmmo);
    ASSERT_EQ(added.size(), 1u) << "a refill that fits no ball is not announced";
    // The shooter starts with 18 balls, so only the rest up to the bound fits of the 5000 offered.
    EXPECT_EQ(added[0], BallShooterSetting::MaxAmmo - 18) << "the event tells what fitted";
    // The handler refers to a local vector, so it is taken off the event before both go out of
    // scope.
    Shooter().OnMoreBallsAdded.Remove(onAdded);
}

TEST(BoundedGrowthTest, TheNullAudioBackendKeepsOnlyTheLatestRequests) {
    Engine::NullAudioBackend audio;
    // Far more requests than the capacity, so the oldest must have been dropped many times over.
    for (int i = 0; i < 100000; ++i) {
        Engine::AudioRequest request;
        request.clip = "shot-" + std::to_string(i);
        audio.Play(nullptr, request);
    }
    ASSERT_EQ(audio.Requests().size(), Engine::NullAudioBackend::Capacity);
    EXPECT_EQ(audio.Requests().back().clip, "shot-99999");
    // The kept requests are the last ones without a gap: the newest is number 99999, so the oldest
    // is 100000 less the capacity.
    EXPECT_EQ(audio.Requests().front().clip,
              "shot-" + std::to_string(100000 - static_cast<int>(Engine::NullAudioBackend::Capacity)));
}

} // namespace

namespace {

// The spawner at the ends of its ranges and the lowest explosion limit: every explosion adds up to ten balls
// of its colour, which find no free spot, meet at the origin, fuse and explode again.
TEST(BoundedGrowthTest, ABoardThatFeedsItselfStaysWithinItsBounds) {
    // The settings go through a real file, as the session reads them by path.
    Tests::TempDirectory directory;
    const auto file = directory / "gameplay.json";
    Tests::WriteFile(file, R"({"ballSetting": {"explosiveLimit": 2},
        "ballsSpawnerSetting": {"minRandomBalls": 50, "maxRandomBalls": 50, "maxExplosiveSpawn": 10}})");
    Tools::Play::SessionOptions options;
    options.settingsFile = file;
    // Counted in game time, so the limit does not depend on how fast the machine runs the session.
    options.maxGameSeconds = 40.0;
    LogCapture log;
    Tools::Play::HeadlessSession session(options);
    session.PlayGame(); // may never end by itself: abandoned after maxGameSeconds

    auto* scene = session.App().ActiveScene();
    ASSERT_NE(scene, nullptr);
    const auto* spawner = scene->FindObjectOfType<MainGame::Board::BallsSpawner>();
    const auto* shooter = scene->FindObjectOfType<MainGame::Board::BallShooter>();
    ASSERT_TRUE(spawner && shooter);
    // The spawner's list can hold entries whose ball is gone. These test as false and do not count
    // as present.
    int present = 0;
    for (const auto& ball : spawner->SpawnedBalls())
        present += ball ? 1 : 0;
    EXPECT_LE(present, MainGame::Board::BallsSpawner::MaxBalls);
    // The list itself is bounded too, with room for dead entries: a limit on living balls alone
    // would let it grow for as long as balls come and go.
    EXPECT_LE(spawner->SpawnedBalls().size(), 4u * MainGame::Board::BallsSpawner::MaxBalls + 1);
    // Counted over the whole scene and not from the spawner's list, so a ball missing from that
    // list would still show up.
    EXPECT_LE(static_cast<int>(scene->FindObjectsOfType<MainGame::Balls::Ball>().size()),
              MainGame::Board::BallsSpawner::MaxBalls + 2)
        << "the board's balls and the shooter's two";
    EXPECT_LE(shooter->RemainedAmmo(), BallShooterSetting::MaxAmmo);
    // An int that ran past its largest value would typically show up as a negative score.
    EXPECT_GE(Framework::ScoreKeeper::Instance()->CurrentScore(), 0) << "no score wrapped round";
}

} // namespace
