// The figures a designer reads off the report: which games are listed as far from the rest, which as the
// best, and how the balls on the board are summed up shot by shot.

#include "tools/report/ReportData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using Tools::Play::GameRecord;

// The fields not set here keep GameRecord's defaults; tests that need board counts or an end cause
// fill them in afterwards. A score left at 0 makes the games tie on score, so shots and length
// alone tell them apart.
GameRecord Game(int shots, double seconds, int score = 0) {
    GameRecord game;
    game.shots = shots;
    game.seconds = seconds;
    game.score = score;
    return game;
}

// The fence is the upper quartile plus three times the distance between the quartiles: 55 + 3 *
// (55 - 45) = 85. Half that reach would put it at 70 and list the game of 80 shots. The extra
// games shift the quartiles only slightly, which is why the figures are given as "about".
TEST(ReportDataTest, OnlyGamesFarOutInShotsOrLengthAreListedTheFarthestFirst) {
    // Twenty ordinary games: shots 40 to 59, lengths 60 to 79 s (quartiles about 45 and 55: fence 85 shots).
    std::vector<GameRecord> games;
    for (int i = 0; i < 20; ++i)
        games.push_back(Game(40 + i, 60.0 + i));
    games.push_back(Game(80, 75.0));    // long, but inside the fence: not listed
    games.push_back(Game(760, 1071.0)); // far out in both
    games.push_back(Game(50, 400.0));   // far out in length only
    games.push_back(Game(200, 70.0));   // far out in shots only
    // The results are places in the list handed in: the ordinary games hold 0 to 19, the long one
    // 20, the far ones 21 to 23. Game 22 comes before 23 because 400 s lies about 34 quartile
    // distances above the upper quartile, and 200 shots only about 14.
    const std::vector<int> far = Tools::Report::FarOutGames(games, 10);
    EXPECT_EQ(far, (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(Tools::Report::FarOutGames(games, 2), (std::vector<int>{21, 22})) << "at most the limit";
    // With equal games both quartiles are 43 shots and 65 s, so the fence falls on the games
    // themselves. A game must lie beyond the fence to be listed, not on it.
    EXPECT_TRUE(Tools::Report::FarOutGames(std::vector<GameRecord>(5, Game(43, 65.0)), 10).empty())
        << "games all alike have none far out";
}

TEST(ReportDataTest, BestScoresComeBestFirstTheEarlierGameFirstAmongEquals) {
    // Games 0 and 2 tie at 30 with one place left after 120 and 90, so the limit of 3 decides
    // between them and the earlier one must win.
    const std::vector<GameRecord> games{Game(1, 1, 30), Game(1, 1, 90), Game(1, 1, 30), Game(1, 1, 120)};
    EXPECT_EQ(Tools::Report::BestScoreGames(games, 3), (std::vector<int>{3, 1, 0}));
    // A limit above the number of games gives back all of them, with no padding.
    EXPECT_EQ(Tools::Report::BestScoreGames(games, 10).size(), 4u);
}

TEST(ReportDataTest, TheBoardCurveFollowsTheGamesStillBeingPlayed) {
    // Ten games: nine of two shots (5 then 7 balls), one of four shots (the 90th percentile's outlier).
    std::vector<GameRecord> games(9, Game(2, 1.0));
    // One ball count per shot fired, so the list is as long as the game's shots.
    for (GameRecord& game : games)
        game.boardBalls = {5, 7};
    games.push_back(Game(4, 1.0));
    games.back().boardBalls = {15, 17, 20, 30};
    const auto curve = Tools::Report::BoardCurve(games);
    ASSERT_EQ(curve.size(), 2u) << "a shot only one game fired is past the curve's end (it needs two)";
    // Shots are numbered from 1 while the curve is indexed from 0: curve[0] is the first shot.
    EXPECT_EQ(curve[0].shot, 1);
    EXPECT_EQ(curve[0].games, 10);
    EXPECT_DOUBLE_EQ(curve[0].median, 5.0);
    // The rank is 0.9 * 9 = 8.1 among nine 5s and one 15, a tenth of the way from the last 5 to
    // the 15.
    EXPECT_DOUBLE_EQ(curve[0].p90, 6.0); // 5 + (15 - 5) * 0.1
    EXPECT_DOUBLE_EQ(curve[1].median, 7.0);
}

TEST(ReportDataTest, GamesThatRanDryAreToldApartByWhatTheBoardHeld) {
    struct Case {
        Tools::Play::GameEndCause cause;
        int ballsAtEnd;
        // An index rather than the text, so the order of Endings() is checked along with the
        // choice of ending.
        std::size_t ending; // into Endings()
    };
    // Both limits belong to the outer groups: a board at exactly nearlyEmptyBoardBalls is still
    // nearly empty, and one at exactly crowdedBoardBalls is already crowded. The last two rows
    // show that the ball count matters only when the balls ran out: 300 balls at the time limit is
    // not a crowded ending, and 0 balls at the menu is not an empty one.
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

namespace {

using Tools::Report::FlagCandidates;

TEST(ReportDataTest, FlagCandidatesAreTheMostShotsTheLongestAndTheBestScoresEarlierFirst) {
    struct Case {
        const char* name;
        std::vector<GameRecord> games;
        std::size_t limit;
        std::vector<int> candidates;
    };
    // The candidates are the union of three lists, each cut at the limit, without repeats. In the
    // third row game 3 is second in every figure, so a limit of 1 leaves it out. In the last row
    // all three lists pick games 0 and 1, which appear once each.
    const Case cases[] = {
        {"no games", {}, 2, {}},
        {"fewer games than the limit: all", {Game(1, 1.0), Game(2, 2.0)}, 3, {0, 1}},
        {"each figure adds its own",
         {Game(9, 1.0, 0), Game(1, 9.0, 0), Game(1, 1.0, 9), Game(2, 2.0, 1)},
         1,
         {0, 1, 2}},
        {"ties: the earlier game", {Game(5, 5.0, 5), Game(5, 5.0, 5), Game(5, 5.0, 5)}, 2, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagCandidates(c.games, c.limit), c.candidates) << c.name;
}

TEST(ReportDataTest, EveryListedGameStaysACandidateOfTheProcessThatPlayedIt) {
    // Games with many ties, handed out to workers in turn as the shared counter does (each worker's games in
    // game order): what the workers keep holds every game the whole run lists.
    std::mt19937 random(7);
    // The fixed seed makes a failing round repeat from run to run. The rounds go through one to
    // six workers, one being the plain case where a single process sees every game.
    for (int round = 0; round < 40; ++round) {
        const int workers = 1 + round % 6;
        std::vector<GameRecord> games;
        for (int i = 0; i < 200; ++i)
            games.push_back(Game(20 + static_cast<int>(random() % 30),
                                 30.0 + static_cast<double>(random() % 50) * 0.5,
                                 static_cast<int>(random() % 40)));
        // Far out in shots, in length or in both, some alike.
        for (int far = 0; far < static_cast<int>(random() % 15); ++far) {
            // Kind 0 is far out in shots only, kind 1 in length only, kind 2 in both. Three
            // neighbouring values for each figure make ties among the far games, and the score of
            // 1 keeps them low among the scores, so they rely on shots or length to be kept.
            const auto kind = random() % 3;
            games[random() % games.size()] =
                Game(kind == 1 ? 30 : 200 + static_cast<int>(random() % 3),
                     kind == 0 ? 40.0 : 900.0 + static_cast<double>(random() % 3), 1);
        }
        // The limit of 10 must match the limit of the lists drawn up below; workers that kept
        // fewer could drop a game the report lists.
        std::vector<Tools::Report::FlagCandidateSet> kept(static_cast<std::size_t>(workers),
                                                          Tools::Report::FlagCandidateSet(10));
        for (int i = 0; i < 200; ++i) {
            // The worker is picked at random but the games are added in rising order, so each
            // worker meets its own games in game order, whatever its share.
            auto& worker = kept[random() % kept.size()];
            worker.Add(i, games[static_cast<std::size_t>(i)]);
            // Three figures times the limit of 10. It is checked after each game, so the bound
            // holds throughout the run and not just at its end.
            ASSERT_LE(worker.Games().size(), 30u) << "a worker keeps at most three lists' worth";
        }
        std::vector<int> candidates;
        for (const auto& worker : kept)
            candidates.insert(candidates.end(), worker.Games().begin(), worker.Games().end());
        // These lists are drawn from all the games together. A worker cannot do that, since the
        // fence depends on the quartiles of the whole run; it can only keep its own highest games
        // in each figure.
        std::vector<int> listed = Tools::Report::FarOutGames(games, 10);
        const auto best = Tools::Report::BestScoreGames(games, 10);
        listed.insert(listed.end(), best.begin(), best.end());
        // The check goes one way: candidates that end up on no list are expected.
        for (const int game : listed)
            EXPECT_NE(std::find(candidates.begin(), candidates.end(), game), candidates.end())
                << "round " << round << ", game " << game;
    }
}

} // namespace

namespace {

using Tools::Report::SweepAxis;

TEST(ReportDataTest, SweepValuesStandAtTheirNumbersOrElseAtTheirPlaces) {
    struct Case {
        std::vector<std::string> values;
        std::vector<double> positions;
    };
    // One rule holds for the whole axis: {"5", "many"} stands at 0 and 1, never at 5 and 1, which
    // would mix numbers with places.
    const Case cases[] = {
        {{"5", "6.5", "8"}, {5, 6.5, 8}}, {{"-1", "1e2"}, {-1, 100}}, {{"true", "false"}, {0, 1}},
        {{"5", "many"}, {0, 1}},      // one value that is no number: every value by its place
        {{"3", "inf"}, {0, 1}},       // nor one no chart can place
        {{"2", "1", "3"}, {2, 1, 3}}, // in the order given, not sorted
    };
    for (const Case& c : cases) {
        const SweepAxis axis{"ballSetting.explosiveLimit", c.values};
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_DOUBLE_EQ(Tools::Report::SweepPosition(axis, i), c.positions[i]) << c.values[i];
    }
}

TEST(ReportDataTest, ASweepLineTakesEachValueOfTheFirstSettingAtOneValueOfTheSecond) {
    // A grid of 3 x 2 points whose score median tells the point: 10 * (first) + (second); mean one more.
    const std::vector<SweepAxis> grid{{"a", {"5", "6", "7"}}, {"b", {"15", "20"}}};
    std::vector<Tools::Report::RunSummary> runs;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            // Each run needs a slot for every metric, as summaries are looked up by metric index;
            // only metric 0 is given figures here.
            Tools::Report::RunSummary run;
            run.summaries.resize(Tools::Report::ReportMetrics().size());
            run.summaries[0].median = 10 * i + j;
            run.summaries[0].mean = 10 * i + j + 1;
            runs.push_back(run);
        }
    // Runs lie with the second setting changing fastest, so point (i, j) is run 2 * i + j. Metric
    // 0 at the second setting's value 1 takes runs 1, 3 and 5, with medians 1, 11 and 21.
    const auto across = Tools::Report::SweepLine(runs, grid, 0, 1);
    ASSERT_EQ(across.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(across[i].x, 5.0 + static_cast<double>(i));
        EXPECT_DOUBLE_EQ(across[i].median, 10.0 * static_cast<double>(i) + 1);
        EXPECT_DOUBLE_EQ(across[i].mean, 10.0 * static_cast<double>(i) + 2);
    }
    // One setting: every run is a value of it.
    const std::vector<SweepAxis> line{{"a", {"1", "2", "3", "4", "5", "6"}}};
    // The same six runs read as one setting with six values: point 3 is run 3, built from i = 1
    // and j = 1, hence 11.
    const auto points = Tools::Report::SweepLine(runs, line, 0, 0);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_DOUBLE_EQ(points[3].median, 11.0);
    EXPECT_TRUE(Tools::Report::SweepLine(runs, {}, 0, 0).empty()) << "no sweep";
    EXPECT_EQ(Tools::Report::SweepLine({runs[0], runs[1]}, line, 0, 0).size(), 2u)
        << "a sweep cut short has the points it played";

    // The medians are 0, 1, 10, 11, 20 and 21; with no runs the range is 0 to 0.
    EXPECT_EQ(Tools::Report::MedianRange(runs, 0), (std::pair<double, double>{0, 21}));
    EXPECT_EQ(Tools::Report::MedianRange({}, 0), (std::pair<double, double>{0, 0}));
}

} // namespace

namespace {

TEST(ReportDataTest, GamesGivenUpAtTheBoundAreToldOnceWithEachRunsCount) {
    // The first givenUp games stop at the time limit and the rest run out of balls, so a run holds
    // givenUp + ended games.
    const auto Run = [](const char* label, int givenUp, int ended) {
        Tools::Report::RunSummary run;
        run.label = label;
        for (int i = 0; i < givenUp + ended; ++i) {
            run.games.push_back(Game(1, 1.0));
            run.games.back().cause =
                i < givenUp ? Tools::Play::GameEndCause::TimeLimit : Tools::Play::GameEndCause::OutOfBalls;
        }
        return run;
    };
    using Tools::Report::GivenUpWarning;
    EXPECT_EQ(GivenUpWarning({}), "");
    EXPECT_EQ(GivenUpWarning({Run("", 0, 5)}), "") << "every game ended: nothing to say";
    EXPECT_EQ(GivenUpWarning({Run("", 2, 3)}),
              "2 of 5 report games did not end within an hour of game time and count as \"given up at the "
              "game-length bound\"");
    // The totals add up over the runs, 4 + 0 + 1 of 15. The brackets name only runs with games
    // given up, in the order the runs came, so the middle one is passed over.
    EXPECT_EQ(GivenUpWarning({Run("explosiveLimit = 3", 4, 1), Run("explosiveLimit = 5", 0, 5),
                              Run("explosiveLimit = 4", 1, 4)}),
              "5 of 15 report games did not end within an hour of game time (explosiveLimit = 3: 4; "
              "explosiveLimit = 4: 1) and count as \"given up at the game-length bound\"");
}

} // namespace
