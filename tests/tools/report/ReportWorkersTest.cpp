// Games played on several processes come back as if one process had played them all in turn, and a worker
// that dies is a failed report, not a report with games missing.

#include "tools/report/ReportWorkers.h"

#include "tests/support/TempDirectory.h"
#include "tools/report/BalanceReport.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace {

using Tools::Play::GameRecord;

// A record whose every figure tells which game it was, with a length no short decimal writes exactly.
GameRecord FakeGame(int index) {
    GameRecord record;
    // The game number is the same in every record, so a record in the wrong place has to show in
    // its other figures.
    record.game = 1;
    record.score = index * 7;
    record.shots = index;
    record.seconds = index / 3.0 + 0.1;
    // The cast comes before the multiplication, so the product is worked out in 64 bits instead of
    // overflowing an int for a large index.
    record.startFrame = static_cast<unsigned long long>(index) * 1000003ull;
    // Later games finish first on some workers: the order must not come from arrival.
    if (index % 5 == 0)
        ::usleep(3000);
    return record;
}

// The job counts cover one process, two splits that leave a remainder (23 games are 7 each for 3
// processes with 2 over, and 2 each for 8 with 7 over) and more processes than there are games.
TEST(ReportWorkersTest, RecordsComeBackInGameOrderWithEveryBitOfTheirFigures) {
    for (const int jobs : {1, 3, 8, 40}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        // The counter lives in the test's own memory. An increment made inside another process
        // would not reach it, so 23 is seen only when the progress callback runs on the caller's
        // side.
        int done = 0;
        std::vector<GameRecord> records;
        std::string error;
        ASSERT_TRUE(Tools::Report::PlayGames(
            23, jobs, FakeGame, [&] { ++done; }, records, error))
            << error;
        EXPECT_EQ(done, 23) << "progress counts the games of every worker";
        // An assertion that stops the test, since the loop below indexes the records up to 22.
        ASSERT_EQ(records.size(), 23u);
        for (int i = 0; i < 23; ++i) {
            EXPECT_TRUE(records[static_cast<std::size_t>(i)].SameOutcome(FakeGame(i))) << "game " << i;
            // Compared exactly, not within a tolerance: game 1 lasts 1/3.0 + 0.1, about 0.4333,
            // and a figure rounded to a few decimals on its way back would differ.
            EXPECT_EQ(records[static_cast<std::size_t>(i)].seconds, FakeGame(i).seconds) << "game " << i;
        }
    }
}

TEST(ReportWorkersTest, AWorkerThatDiesFailsTheRunAndSaysHow) {
    struct Case {
        const char* name;
        void (*Die)();
        const char* says;
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // Die. Each ends its process another way: by a signal it cannot catch, by leaving without any
    // cleanup, and by an exception.
    const Case cases[] = {
        {"killed", [] { ::raise(SIGKILL); }, "stopped by signal 9"},
        {"exits", [] { ::_exit(7); }, "exit status 7"},
        {"throws", [] { throw std::runtime_error("no scene"); }, "no scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the exception can be tried with a single job. A kill or an _exit in the test's own
        // process would end the test program itself.
        if (std::string(c.name) == "throws") {
            std::vector<GameRecord> records;
            std::string error;
            EXPECT_FALSE(Tools::Report::PlayGames(
                3, 1,
                [&](int) -> GameRecord {
                    c.Die();
                    // Not reached, as Die throws here, but the compiler knows Die only as a
                    // function that may return, and the lambda promises a GameRecord.
                    return {};
                },
                [] {}, records, error))
                << "on one process too";
            // With one job the message must be the exception's text and nothing more; the run on
            // several processes below only has to contain it.
            EXPECT_EQ(error, "no scene");
        }
        std::vector<GameRecord> records;
        std::string error;
        const bool played = Tools::Report::PlayGames(
            12, 3,
            [&](int index) {
                // One game of the twelve does the damage and the other eleven are ordinary, so a
                // single lost worker has to be enough to fail the whole run.
                if (index == 6)
                    c.Die();
                return FakeGame(index);
            },
            [] {}, records, error);
        EXPECT_FALSE(played);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ReportWorkersTest, ChosenGamesAreFollowedUpWhereTheyWerePlayedWithWhatWasKeptThere) {
    const Tests::TempDirectory directory;
    for (const int jobs : {1, 3, 8}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        // What a process keeps of its games: only the one that played a game can follow it up.
        std::map<int, int> kept;
        std::vector<GameRecord> chosenFrom;
        Tools::Report::GameFollowUp followUp;
        // Copies the records out through a reference to a local of the test, so the size checked
        // below also shows that the choice was made in the calling process.
        followUp.choose = [&](const std::vector<GameRecord>& records) {
            chosenFrom = records;
            return std::vector<int>{2, 11, 19};
        };
        followUp.run = [&](int game) {
            // The check that matters: a follow-up run in a process that did not play the game
            // finds no entry, throws, and so turns the whole call into a failure.
            if (!kept.contains(game))
                throw std::runtime_error("game " + std::to_string(game) + " was not kept here");
            // The result goes through a file because a map changed in another process cannot be
            // read here. With 3 jobs, game 11 writes "77" to the file "3-11".
            Tests::WriteFile(directory / (std::to_string(jobs) + "-" + std::to_string(game)),
                             std::to_string(kept.at(game)));
        };
        std::vector<GameRecord> records;
        std::string error;
        ASSERT_TRUE(Tools::Report::PlayGames(
            20, jobs,
            [&](int index) {
                kept[index] = index * 7;
                return FakeGame(index);
            },
            [] {}, records, error, {}, &followUp))
            << error;
        EXPECT_EQ(chosenFrom.size(), 20u) << "chosen once every record is in";
        // The followed-up games are listed in the order they were chosen, whichever process ran
        // them.
        EXPECT_EQ(followUp.done, (std::vector<int>{2, 11, 19}));
        for (const int game : {2, 11, 19})
            EXPECT_EQ(Tests::ReadFile(directory / (std::to_string(jobs) + "-" + std::to_string(game))),
                      std::to_string(game * 7));
    }
}

TEST(ReportWorkersTest, AFollowUpThatFailsFailsTheRunAndAStopBeforeTheLastGameFollowsNothingUp) {
    for (const int jobs : {1, 4}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        Tools::Report::GameFollowUp failing;
        // Game 1 is followed up without trouble and game 5 throws, so one failure among several
        // follow-ups must be enough.
        failing.choose = [](const std::vector<GameRecord>&) { return std::vector<int>{1, 5}; };
        failing.run = [](int game) {
            if (game == 5)
                throw std::runtime_error("cannot write the replay of game 5");
        };
        std::vector<GameRecord> records;
        std::string error;
        EXPECT_FALSE(Tools::Report::PlayGames(
            8, jobs, FakeGame, [] {}, records, error, {}, &failing));
        EXPECT_EQ(error, "cannot write the replay of game 5");

        bool chosen = false;
        Tools::Report::GameFollowUp stopped;
        stopped.choose = [&](const std::vector<GameRecord>&) {
            chosen = true;
            return std::vector<int>{0};
        };
        stopped.run = [](int) {};
        int done = 0;
        // The failed run above left its message here, and it would otherwise be printed as the
        // reason if the next call failed without one.
        error.clear();
        // The stop condition turns true at the third progress call, before the eight games are
        // through. Stopping early is not a failure: the call still returns true, but neither
        // choose nor the list of followed-up games may be touched.
        EXPECT_TRUE(Tools::Report::PlayGames(
            8, jobs, FakeGame, [&] { ++done; }, records, error, [&] { return done >= 3; }, &stopped))
            << error;
        EXPECT_FALSE(chosen);
        EXPECT_TRUE(stopped.done.empty());
    }
}

TEST(ReportWorkersTest, AReportOnManyProcessesIsByteForByteTheOneOnOne) {
    const Tests::TempDirectory directory;
    // Index 0 holds the report made by one process, index 1 the one made by four.
    std::string json[2];
    for (const int jobs : {1, 4}) {
        Tools::Report::ReportOptions options;
        options.directory = directory / ("jobs" + std::to_string(jobs));
        options.games = 9;
        options.seed = 5;
        options.level = Tools::Play::AutoPlayerLevel::Smart;
        options.jobs = jobs;
        std::ostringstream progress;
        std::string error;
        ASSERT_TRUE(Tools::Report::MakeBalanceReport(options, progress, error).written) << error;
        EXPECT_NE(progress.str().find("9/9 games"), std::string::npos) << progress.str();
        json[jobs == 1 ? 0 : 1] = Tests::ReadFile(options.directory / "report.json");
    }
    // The two reports are written to different directories with different job counts, so a path or
    // a job count inside the file would break this just as a differing figure would.
    EXPECT_EQ(json[0], json[1]);
    const auto run = nlohmann::json::parse(json[0])["runs"][0];
    EXPECT_EQ(run["games"].size(), 9u);
    ASSERT_EQ(run["best"].size(), 9u) << "nine games, all among the ten best";
    for (const auto& listed : run["best"]) {
        // The replay's path is relative to the report's directory, which is why the same name can
        // be looked up under both jobs1 and jobs4.
        const std::string replay = listed["replay"].get<std::string>();
        for (const char* played : {"jobs1", "jobs4"})
            EXPECT_TRUE(std::filesystem::is_regular_file(directory / played / replay))
                << played << "/" << replay;
        EXPECT_EQ(Tests::ReadFile(directory / "jobs1" / replay),
                  Tests::ReadFile(directory / "jobs4" / replay));
    }
}

} // namespace
