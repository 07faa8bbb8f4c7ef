// SIGTERM, SIGINT and SIGHUP end a headless run as closing a window does: the progress is saved first, and
// the process then ends by that signal, as its parent expects.

#include "tests/robustness/Executable.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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

} // namespace
