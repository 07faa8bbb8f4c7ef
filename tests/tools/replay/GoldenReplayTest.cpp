// The golden replays (tests/tools/replay/golden): seeded games of both demo players, recorded once, must play
// exactly as they did on every build: the same game lines and the same physics state every 30th frame. A
// change that makes a game go another way fails here until SimulationVersion is raised and the goldens are
// re-recorded with scripts/record-goldens (see the README), so that replays shared by players are refused
// in one line instead of going another way.

#include "tools/replay/ReplayPlayback.h"
#include "tools/replay/SimulationVersion.h"
#include "tools/replay/StateTrace.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* reRecord =
    "\nIf the game is meant to play differently now, raise SimulationVersion in "
    "tools/replay/SimulationVersion.h and re-record the goldens with scripts/record-goldens.";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The first line where two traces differ, as "played ... where the golden has ..."; empty when they agree.
std::string FirstDifference(const std::string& played, const std::string& golden) {
    std::istringstream a(played), b(golden);
    std::string lineA, lineB;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB)
            return {};
        if (!moreA || !moreB || lineA != lineB)
            return "played \"" + (moreA ? lineA : "(the end)") + "\" where the golden has \"" +
                   (moreB ? lineB : "(the end)") + "\"";
    }
}

TEST(GoldenReplayTest, EveryGoldenReplayPlaysItsLinesAndStatesExactly) {
    const char* source = std::getenv("SLINGMERGE_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "the tests run with SLINGMERGE_SOURCE_DIR set (see tests/CMakeLists.txt)";
    const fs::path golden = fs::path(source) / "tests" / "tools" / "replay" / "golden";
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(golden))
        if (entry.path().extension() == ".replay")
            files.insert(entry.path());
    std::set<std::string> players;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        const auto replay = Tools::Replay::ReadReplayFile(file, error);
        ASSERT_TRUE(replay) << error;
        players.insert(replay->header.player);
        EXPECT_EQ(replay->header.simulation, Tools::Replay::SimulationVersion)
            << "the golden was recorded by another simulation version" << reRecord;

        std::ostringstream out, err;
        Tools::Replay::StateTrace states;
        EXPECT_EQ(Tools::Replay::PlayReplayHeadless(*replay, {}, out, err, &states), 0)
            << err.str() << reRecord;
        std::string expectedLines;
        for (const auto& game : replay->games)
            expectedLines += game.Line() + "\n";
        EXPECT_EQ(out.str(), expectedLines) << reRecord;
        fs::path trace = file;
        trace.replace_extension(".trace");
        const std::string expectedStates = ReadText(trace);
        EXPECT_FALSE(expectedStates.empty()) << trace << " is missing or empty" << reRecord;
        EXPECT_EQ(FirstDifference(Tools::Replay::FormatStateTrace(states), expectedStates), "")
            << "the physics went another way" << reRecord;
    }
    // Both demo players, so that the goldens cover the simple player's taps and the smart one's aim.
    EXPECT_EQ(players, (std::set<std::string>{"simple", "smart"}));
}

} // namespace
