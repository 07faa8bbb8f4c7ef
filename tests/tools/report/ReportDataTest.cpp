// The figures a designer reads off the report: which games are listed as far from the rest, which as the
// best, and how the balls on the board are summed up shot by shot.

#include "tools/report/ReportData.h"

#include <gtest/gtest.h>

namespace {

using Tools::Play::GameRecord;

GameRecord Game(int shots, double seconds, int score = 0) {
    GameRecord game;
    game.shots = shots;
    game.seconds = seconds;
    game.score = score;
    return game;
}

TEST(ReportDataTest, OnlyGamesFarOutInShotsOrLengthAreListedTheFarthestFirst) {
    // Twenty ordinary games: shots 40 to 59, lengths 60 to 79 s (quartiles about 45 and 55: fence 85 shots).
    std::vector<GameRecord> games;
    for (int i = 0; i < 20; ++i)
        games.push_back(Game(40 + i, 60.0 + i));
    games.push_back(Game(80, 75.0));    // long, but inside the fence: not listed
    games.push_back(Game(760, 1071.0)); // far out in both
    games.push_back(Game(50, 400.0));   // far out in length only
    games.push_back(Game(200, 70.0));   // far out in shots only
    const std::vector<int> far = Tools::Report::FarOutGames(games, 10);
    EXPECT_EQ(far, (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(Tools::Report::FarOutGames(games, 2), (std::vector<int>{21, 22})) << "at most the limit";
    EXPECT_TRUE(Tools::Report::FarOutGames(std::vector<GameRecord>(5, Game(43, 65.0)), 10).empty())
        << "games all alike have none far out";
}

TEST(ReportDataTest, BestScoresComeBestFirstTheEarlierGameFirstAmongEquals) {
    const std::vector<GameRecord> games{Game(1, 1, 30), Game(1, 1, 90), Game(1, 1, 30), Game(1, 1, 120)};
    EXPECT_EQ(Tools::Report::BestScoreGames(games, 3), (std::vector<int>{3, 1, 0}));
    EXPECT_EQ(Tools::Report::BestScoreGames(games, 10).size(), 4u);
}

TEST(ReportDataTest, TheBoardCurveFollowsTheGamesStillBeingPlayed) {
    // Ten games: nine of two shots (5 then 7 balls), one of four shots (the 90th percentile's outlier).
    std::vector<GameRecord> games(9, Game(2, 1.0));
    for (GameRecord& game : games)
        game.boardBalls = {5, 7};
    games.push_back(Game(4, 1.0));
    games.back().boardBalls = {15, 17, 20, 30};
    const auto curve = Tools::Report::BoardCurve(games);
    ASSERT_EQ(curve.size(), 2u) << "a shot only one game fired is past the curve's end (it needs two)";
    EXPECT_EQ(curve[0].shot, 1);
    EXPECT_EQ(curve[0].games, 10);
    EXPECT_DOUBLE_EQ(curve[0].median, 5.0);
    EXPECT_DOUBLE_EQ(curve[0].p90, 6.0); // 5 + (15 - 5) * 0.1
    EXPECT_DOUBLE_EQ(curve[1].median, 7.0);
}

TEST(ReportDataTest, GamesThatRanDryAreToldApartByWhatTheBoardHeld) {
    struct Case {
        Tools::Play::GameEndCause cause;
        int ballsAtEnd;
        std::size_t ending; // into Endings()
    };
    const Case cases[] = {
        {Tools::Play::GameEndCause::OutOfBalls, 0, 0},
        {Tools::Play::GameEndCause::OutOfBalls, Tools::Report::nearlyEmptyBoardBalls, 0},
        {Tools::Play::GameEndCause::OutOfBalls, Tools::Report::nearlyEmptyBoardBalls + 1, 1},
        {Tools::Play::GameEndCause::OutOfBalls, Tools::Report::crowdedBoardBalls - 1, 1},
        {Tools::Play::GameEndCause::OutOfBalls, Tools::Report::crowdedBoardBalls, 2},
        {Tools::Play::GameEndCause::TimeLimit, 300, 3},
        {Tools::Play::GameEndCause::Menu, 0, 4},
    };
    for (const Case& c : cases) {
        GameRecord game;
        game.cause = c.cause;
        game.ballsAtEnd = c.ballsAtEnd;
        EXPECT_EQ(Tools::Report::EndingOf(game), Tools::Report::Endings()[c.ending]) << c.ballsAtEnd;
    }
}

} // namespace
