// The seed of a game in a window, through the executable as a player starts it: without --seed every launch
// draws its own, says it on its first line and keeps it in the replay, which plays the window's game again
// exactly; --seed fixes it.

#include "tests/app/window/WindowedGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using WindowTests::Launched;

class WindowSeedTest : public WindowTests::WindowedGame {
protected:
    /// A demo game in a window to its game-over screen, recorded to `replay`.
    Launched PlayRecorded(const std::string& name, const fs::path& replay, const std::string& extra = "") {
        return Launch("--autoplay --data-dir '" + (root / name).string() + "' --settings '" +
                      (root / "short.json").string() + "' --frames 300 --screenshot '" +
                      (root / (name + ".png")).string() + "' --record '" + replay.string() + "'" + extra);
    }
    static std::uint64_t HeaderSeed(const fs::path& replay) {
        std::ifstream file(replay);
        std::string header;
        std::getline(file, header);
        return nlohmann::json::parse(header).at("seed").get<std::uint64_t>();
    }
    /// The seed named by the run's start line, or -1.
    static long long LoggedSeed(const std::string& errors) {
        std::smatch match;
        static const std::regex line(R"(slingmerge: seed (\d+) \(--seed \1 deals these boards again\))");
        return std::regex_search(errors, match, line) ? std::stoll(match[1].str()) : -1;
    }
};

TEST_F(WindowSeedTest, EachLaunchDrawsItsOwnSeedLogsItAndItsReplayPlaysTheSameGame) {
    const fs::path replays[2] = {root / "first.replay", root / "second.replay"};
    Launched runs[2];
    for (int i = 0; i < 2; ++i) {
        // A drawn seed may deal a game longer than the frames: such a launch is tried again (with a seed of
        // its own), up to a few times.
        for (int attempt = 0; attempt < 5; ++attempt) {
            runs[i] = PlayRecorded(std::string(i == 0 ? "a" : "b") + std::to_string(attempt), replays[i]);
            if (runs[i].errors.find("cannot open a window") != std::string::npos)
                GTEST_SKIP() << runs[i].errors;
            if (runs[i].exitCode != 0 || !runs[i].lines.empty())
                break;
        }
        ASSERT_EQ(runs[i].exitCode, 0) << runs[i].errors;
        ASSERT_EQ(runs[i].lines.size(), 1u) << "the game ended";
        EXPECT_EQ(LoggedSeed(runs[i].errors), static_cast<long long>(HeaderSeed(replays[i])))
            << "the start line and the replay name the same seed: " << runs[i].errors;
    }
    EXPECT_NE(HeaderSeed(replays[0]), HeaderSeed(replays[1])) << "two launches, two seeds";
    EXPECT_NE(runs[0].lines, runs[1].lines) << "and two different games";

    // The drawn seed is all a replay needs: headless, the window's game comes out line for line.
    const Launched replayed = Launch("--headless --replay '" + replays[1].string() + "'");
    ASSERT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(replayed.lines, runs[1].lines);
}

TEST_F(WindowSeedTest, AGivenSeedFixesTheWindowsGame) {
    const fs::path replays[2] = {root / "first.replay", root / "second.replay"};
    Launched runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i] = PlayRecorded(i == 0 ? "a" : "b", replays[i], " --seed 77");
        if (runs[i].errors.find("cannot open a window") != std::string::npos)
            GTEST_SKIP() << runs[i].errors;
        ASSERT_EQ(runs[i].exitCode, 0) << runs[i].errors;
        EXPECT_EQ(HeaderSeed(replays[i]), 77u);
        EXPECT_EQ(LoggedSeed(runs[i].errors), 77);
    }
    EXPECT_EQ(runs[0].lines, runs[1].lines);
}

} // namespace
