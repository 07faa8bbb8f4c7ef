// SIGTERM, SIGINT and SIGHUP end a headless run as closing a window does: the progress is saved first, and
// the process then ends by that signal, as its parent expects. A signal the run was started with ignored
// (nohup) stays ignored, a closed standard output ends the run with its files written, a demo's temporary
// folder goes before the process ends, and a report stopped by a signal keeps the games it played.

#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>

using Tests::TempDirectory;
namespace fs = std::filesystem;

namespace {

TEST(TerminationSignalTest, ASignalSavesEveryFinishedGameBeforeTheProcessEnds) {
    const std::pair<int, const char*> signals[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [signal, name] : signals) {
        SCOPED_TRACE(name);
        TempDirectory directory;
        const fs::path data = directory / "data";
        Tests::GameProcess game(
            {"--headless", "--autoplay", "--games", "100000", "--data-dir", data.string()}, directory.Path(),
            "game");
        // Long enough for games to end and coins to be earned after the first save (one a second at most).
        const fs::path out = directory / "game.out";
        const auto gamesEnded = [&out] {
            const std::string text = Tests::GameProcess::Read(out);
            return std::count(text.begin(), text.end(), '\n');
        };
        for (int waited = 0; waited < 200 && gamesEnded() < 25; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        game.Signal(signal);
        const Tests::Finished run = game.Wait();
        EXPECT_EQ(run.Signal(), signal) << "ended by the signal, after saving; status " << run.status;
        EXPECT_NE(run.err.find(std::string("slingmerge: stopped by ") + name + "; progress saved"),
                  std::string::npos)
            << run.err;

        int printed = 0;
        static const std::regex line(
            R"(game \d+ score \d+ best \d+ shots \d+ explosions \d+ coins (\d+) .*)");
        std::istringstream lines(run.out);
        for (std::string text; std::getline(lines, text);) {
            std::smatch match;
            if (std::regex_match(text, match, line))
                printed += std::stoi(match[1]);
        }
        ASSERT_GT(printed, 0) << "the run earned coins before the signal";
        const auto stored = nlohmann::json::parse(Tests::GameProcess::Read(data / "preferences.json"));
        EXPECT_GE(stored.at("COIN_BALANCE").get<int>(), printed)
            << "every finished game's coins are on disk (and those of the game the signal cut short)";
    }
}

// The number of lines written to `file` so far.
long LinesIn(const fs::path& file) {
    const std::string text = Tests::GameProcess::Read(file);
    return std::count(text.begin(), text.end(), '\n');
}

bool WaitFor(const std::function<bool()>& done, int tenthsOfSeconds = 600) {
    for (int waited = 0; waited < tenthsOfSeconds; ++waited) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

TEST(TerminationSignalTest, UnderNohupAHangupDoesNotStopTheRun) {
    TempDirectory directory;
    Tests::GameProcess game(
        {"--headless", "--autoplay", "--games", "100000", "--data-dir", (directory / "data").string()},
        directory.Path(), "game", false, [] { std::signal(SIGHUP, SIG_IGN); });
    ASSERT_TRUE(WaitFor([&] { return LinesIn(directory / "game.out") >= 2; }));
    game.Signal(SIGHUP);
    const long before = LinesIn(directory / "game.out");
    EXPECT_TRUE(WaitFor([&] { return !game.Running() || LinesIn(directory / "game.out") >= before + 3; }));
    EXPECT_TRUE(game.Running()) << "the hangup is ignored, as nohup asked";
    game.Signal(SIGTERM);
    const Tests::Finished run = game.Wait();
    EXPECT_EQ(run.Signal(), SIGTERM) << run.err;
}

TEST(TerminationSignalTest, AClosedOutputEndsTheRunWithTheReplayWrittenAndTheGameCounted) {
    TempDirectory directory;
    const fs::path data = directory / "data", replay = directory / "run.replay";
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // The reader is gone before the first line is written, as `| head -0` would leave it.
    Tests::GameProcess game({"--headless", "--autoplay", "--games", "3", "--data-dir", data.string(),
                             "--record", replay.string()},
                            directory.Path(), "game", false, [&] {
                                ::close(pipeEnds[0]);
                                ::dup2(pipeEnds[1], 1);
                                ::close(pipeEnds[1]);
                            });
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    const Tests::Finished run = game.Wait();
    EXPECT_TRUE(run.Exited()) << "not killed by SIGPIPE: signal " << run.Signal();
    EXPECT_EQ(run.ExitCode(), 1) << "its output is incomplete: " << run.err;
    EXPECT_NE(run.err.find("standard output is closed"), std::string::npos) << run.err;

    const auto stored = nlohmann::json::parse(Tests::GameProcess::Read(data / "preferences.json"));
    EXPECT_EQ(stored.at("GAMES_PLAYED").get<int>(), 1) << "the game played is counted and saved";
    const Tests::Finished replayed =
        Tests::RunGame({"--replay", replay.string(), "--headless"}, directory.Path());
    EXPECT_EQ(replayed.ExitCode(), 0) << "the replay is written whole: " << replayed.err;
    EXPECT_EQ(std::count(replayed.out.begin(), replayed.out.end(), '\n'), 1) << replayed.out;
}

TEST(TerminationSignalTest, ASignalledDemoOrReportLeavesNoTemporaryFolder) {
    TempDirectory directory;
    const fs::path temp = directory / "tmp";
    fs::create_directories(temp);
    const std::pair<const char*, std::vector<std::string>> runs[] = {
        {"a demo", {"--headless", "--autoplay", "--games", "100000"}},
        {"a smart demo", {"--headless", "--autoplay", "smart", "--games", "100000"}},
        {"a report", {"--report", (directory / "report").string(), "--games", "100", "--autoplay", "smart"}},
    };
    for (const auto& [what, arguments] : runs) {
        SCOPED_TRACE(what);
        Tests::GameProcess game(arguments, directory.Path(), "game", false,
                                [&] { ::setenv("TMPDIR", temp.c_str(), 1); });
        // Well into the run: a demo has printed a game on its temporary folder, a report (which needs no
        // folder) has shown its progress, a line per tenth of the games.
        const bool demo = arguments.front() == "--headless";
        ASSERT_TRUE(WaitFor([&] {
            return demo ? !fs::is_empty(temp) && LinesIn(directory / "game.out") >= 1
                        : LinesIn(directory / "game.err") >= 1;
        }));
        game.Signal(SIGTERM);
        const Tests::Finished run = game.Wait();
        EXPECT_EQ(run.Signal(), SIGTERM) << run.err;
        EXPECT_TRUE(fs::is_empty(temp)) << "the run's temporary folder is gone";
    }
}

TEST(TerminationSignalTest, AReportStoppedBySignalWritesTheGamesPlayedMarkedPartial) {
    TempDirectory directory;
    const fs::path report = directory / "report";
    Tests::GameProcess game({"--report", report.string(), "--games", "200", "--compare",
                             (fs::path(SLINGMERGE_ASSET_DIR) / "gameplay.json").string()},
                            directory.Path(), "game");
    // Progress comes a line per tenth of the games: 40 of 400 played.
    ASSERT_TRUE(WaitFor([&] { return LinesIn(directory / "game.err") >= 1; }, 1200));
    game.Signal(SIGTERM);
    const Tests::Finished run = game.Wait();
    EXPECT_EQ(run.Signal(), SIGTERM) << run.err;
    EXPECT_NE(run.err.find("marked partial"), std::string::npos) << run.err;

    ASSERT_TRUE(fs::exists(report / "report.json")) << "the games played are kept";
    const auto json = nlohmann::json::parse(Tests::GameProcess::Read(report / "report.json"));
    ASSERT_TRUE(json.contains("partial")) << json.dump().substr(0, 400);
    const int played = json.at("partial").at("gamesPlayed").get<int>();
    // The workers hand games back as they finish; a partial report keeps the unbroken run of seeds from the
    // first, so a long game early on may hold back games finished after it.
    EXPECT_GE(played, 1);
    EXPECT_LT(played, 400);
    EXPECT_EQ(json.at("partial").at("gamesAsked").get<int>(), 400);
    std::size_t recorded = 0;
    for (const auto& settingsRun : json.at("runs"))
        recorded += settingsRun.at("games").size();
    EXPECT_EQ(recorded, static_cast<std::size_t>(played)) << "every game played is in the report";
    EXPECT_NE(Tests::GameProcess::Read(report / "report.html").find("Partial report"), std::string::npos);
    const std::string note = json.at("partial").at("note").get<std::string>();
    EXPECT_NE(note.find("shipped settings: seeds 1 to "), std::string::npos)
        << "which seeds were played: " << note;
}

// A signal at any moment, from before the handlers are in place to the middle of a game or a save, leaves
// what the run promises: a preference file that reads and counts every game printed, a replay that plays
// every game printed, a report that holds what it played, and no temporary folder. scripts/soak runs
// hundreds of rounds (SLINGMERGE_SIGNAL_ROUNDS).
TEST(TerminationSignalTest, ASignalAtARandomMomentLeavesWhatTheRunPromises) {
    TempDirectory directory;
    const fs::path temp = directory / "tmp";
    fs::create_directories(temp);
    std::mt19937 random(20261226);
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    const int rounds = Tests::RoundsFrom("SLINGMERGE_SIGNAL_ROUNDS", 3);
    for (int round = 0; round < rounds; ++round) {
        const int signal = signals[random() % 3];
        const int kind = static_cast<int>(random() % 3);
        const auto delay = std::chrono::milliseconds(random() % 1500);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + std::string(::strsignal(signal)) + " after " +
                     std::to_string(delay.count()) + " ms, run " + std::to_string(kind));
        const fs::path data = directory / ("data-" + std::to_string(round));
        const fs::path replay = directory / ("run-" + std::to_string(round) + ".replay");
        const fs::path report = directory / ("report-" + std::to_string(round));
        std::vector<std::string> arguments;
        if (kind == 0)
            arguments = {"--headless",          "--autoplay", "--games",     "100000",   "--seed",
                         std::to_string(round), "--data-dir", data.string(), "--record", replay.string()};
        else if (kind == 1)
            arguments = {"--headless", "--autoplay", "smart", "--games", "100000"};
        else
            arguments = {"--report", report.string(), "--games", "100000", "--seed", std::to_string(round)};
        Tests::GameProcess game(arguments, directory.Path(), "game", false,
                                [&] { ::setenv("TMPDIR", temp.c_str(), 1); });
        std::this_thread::sleep_for(delay);
        game.Signal(signal);
        const Tests::Finished run = game.Wait();
        ASSERT_EQ(run.Signal(), signal) << "ended by the signal; status " << run.status << ": " << run.err;
        EXPECT_TRUE(fs::is_empty(temp)) << "no temporary folder is left";
        const long printed = std::count(run.out.begin(), run.out.end(), '\n');
        if (kind == 0 && printed > 0) {
            const auto stored = nlohmann::json::parse(Tests::GameProcess::Read(data / "preferences.json"));
            EXPECT_GE(stored.at("GAMES_PLAYED").get<long>(), printed) << "every game printed is saved";
            const Tests::Finished replayed =
                Tests::RunGame({"--replay", replay.string(), "--headless"}, directory.Path());
            EXPECT_EQ(replayed.ExitCode(), 0) << replayed.err;
            EXPECT_EQ(replayed.out, run.out) << "the replay plays every game printed";
        }
        if (kind == 2 && run.err.find("marked partial") != std::string::npos) {
            const auto json = nlohmann::json::parse(Tests::GameProcess::Read(report / "report.json"));
            EXPECT_EQ(json.at("runs").at(0).at("games").size(),
                      json.at("partial").at("gamesPlayed").get<std::size_t>());
        }
    }
}

} // namespace
