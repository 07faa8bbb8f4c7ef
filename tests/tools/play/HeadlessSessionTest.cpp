// Whole games headless: a seeded session plays a game to GameOver, restarts through the game manager as the
// menu would, and plays a second; the same seed plays the same games.

#include "tools/play/HeadlessSession.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/ScoreKeeper.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerController.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <unistd.h>

namespace {

Tools::Play::SessionOptions Seeded(std::uint64_t seed) {
    Tools::Play::SessionOptions options;
    options.seed = seed;
    options.maxGameSeconds = 1200.0;
    return options;
}

TEST(HeadlessSessionTest, PlaysAGameToGameOverRestartsAndPlaysASecond) {
    // Seed 1's first game ends with a crowded board, still being cleared when the game is over.
    Tools::Play::HeadlessSession session(Seeded(1));
    const int finishedBefore = MainGame::Flow::GameManager::GameCount();

    const auto first = session.PlayGame();
    ASSERT_TRUE(first);
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::GameOver);
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), finishedBefore + 1);
    EXPECT_EQ(first->game, 1);
    EXPECT_GE(first->shots, 20) << "the whole initial load was fired";
    EXPECT_GT(first->score, 0);
    EXPECT_GE(first->best, first->score);
    EXPECT_GT(first->seconds, 5.0) << "at least the wait before the board is destroyed";
    const int firstManager = MainGame::Flow::GameManager::Instance()->GetInstanceID();

    const auto second = session.PlayGame();
    ASSERT_TRUE(second);
    EXPECT_NE(MainGame::Flow::GameManager::Instance()->GetInstanceID(), firstManager)
        << "the scene was reloaded";
    EXPECT_EQ(MainGame::Flow::GameManager::Instance()->GameState(), MainGame::Flow::GameState::GameOver);
    EXPECT_EQ(MainGame::Flow::GameManager::GameCount(), finishedBefore + 2);
    EXPECT_EQ(second->game, 2);
    EXPECT_GE(second->shots, 20);
    // A fresh store: the best is the better of the two games' final scores, cleared balls included.
    EXPECT_EQ(first->best, first->score);
    EXPECT_EQ(second->best, std::max(first->score, second->score)) << "the best score carries over";
    EXPECT_EQ(Framework::ScoreKeeper::Instance()->CurrentScore(), second->score);

    const std::regex line(
        R"(game \d+ score -?\d+ best -?\d+ shots \d+ explosions \d+ coins -?\d+ seconds \d+\.\d\d)");
    EXPECT_TRUE(std::regex_match(first->Line(), line)) << first->Line();
    EXPECT_TRUE(std::regex_match(second->Line(), line)) << second->Line();
}

TEST(HeadlessSessionTest, TheSameSeedPlaysTheSameGames) {
    std::vector<std::string> runs[2];
    for (auto& lines : runs) {
        Tools::Play::HeadlessSession session(Seeded(11));
        for (int game = 0; game < 2; ++game) {
            const auto record = session.PlayGame();
            ASSERT_TRUE(record);
            lines.push_back(record->Line());
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(HeadlessSessionTest, ASlowBoardClearIsCountedToItsLastBall) {
    // The shipped settings with the slowest clear the bounds allow: seed 1's first board takes minutes to
    // clear, long after its game is over. The pace changes when the balls leave, not what they add.
    std::ifstream shipped(std::filesystem::path(std::getenv("SLINGMERGE_SOURCE_DIR")) / "assets" /
                          "gameplay.json");
    auto settings = nlohmann::json::parse(shipped);
    settings["ballsSpawnerSetting"]["destroyDelayTime"] = 5.0;
    const std::filesystem::path slow = std::filesystem::temp_directory_path() /
                                       ("slingmerge-slow-clear-" + std::to_string(::getpid()) + ".json");
    std::ofstream(slow) << settings.dump(2);

    std::vector<Tools::Play::GameRecord> games[2];
    for (const bool slowClear : {false, true}) {
        Tools::Play::SessionOptions options = Seeded(1);
        if (slowClear)
            options.settingsFile = slow;
        Tools::Play::HeadlessSession session(options);
        for (int game = 0; game < 2; ++game) {
            const auto record = session.PlayGame();
            ASSERT_TRUE(record);
            games[slowClear ? 1 : 0].push_back(*record);
        }
    }
    std::filesystem::remove(slow);
    for (std::size_t game = 0; game < 2; ++game)
        EXPECT_EQ(games[1][game].score, games[0][game].score) << "game " << game + 1;
    EXPECT_EQ(games[1][0].best, games[1][0].score)
        << "a fresh store: the first game's best is its final score";
    EXPECT_EQ(games[1][1].best, std::max(games[1][0].score, games[1][1].score));
}

TEST(HeadlessSessionTest, AGameThatDoesNotEndInTimeIsReported) {
    Tools::Play::SessionOptions options = Seeded(3);
    options.maxGameSeconds = 3.0;
    Tools::Play::HeadlessSession session(options);
    Engine::LogCapture log;
    EXPECT_FALSE(session.PlayGame());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "did not end within 3 scaled seconds"), 1);
}

} // namespace
