// Replays in a window, through the executable as a player starts it: the game-over screen offers "Watch
// replay" (the demo player presses it and the replay is checked against the game), and `--replay F` shows a
// recorded run and ends with the same line as the recording.

#include "engine/render/gl/PngFile.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WindowFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Executable() {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "slingmerge";
}

struct Launched {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string errors;
};

class ReplayWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A short game: three balls, and the board goes two seconds after the last.
        std::ifstream shipped(fs::path(std::getenv("SLINGMERGE_SOURCE_DIR")) / "assets" / "gameplay.json");
        auto settings = nlohmann::json::parse(shipped);
        settings["ballShooterSetting"]["defaultAmmoSize"] = 3;
        settings["boardStateHandlerSetting"]["onBoardDestroyedDelayTime"] = 2;
        std::ofstream(root / "short.json") << settings.dump(2);
    }

    Launched Launch(const std::string& arguments) {
        const std::string command = "SDL_AUDIODRIVER=dummy '" + Executable().string() + "' " + arguments +
                                    " >'" + (root / "out.txt").string() + "' 2>'" +
                                    (root / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        Launched run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream out(root / "out.txt");
        for (std::string line; std::getline(out, line);)
            run.lines.push_back(line);
        std::ifstream err(root / "err.txt");
        std::stringstream text;
        text << err.rdbuf();
        run.errors = text.str();
        return run;
    }
    std::string Short() const { return " --settings '" + (root / "short.json").string() + "'"; }

    Tests::TempDirectory directory;
    fs::path root = directory.Path();
};

TEST_F(ReplayWindowTest, TheGameOverScreenOffersWatchReplayAndTheReplayPlaysAsTheGameDid) {
    // Frame 300: the first game is over, the demo player is still looking at the screen. A fixed seed: a
    // window draws a fresh one otherwise, and a longer game would not be over by then.
    const fs::path shot = root / "over.png";
    Launched run = Launch("--autoplay --seed 1 --data-dir '" + (root / "a").string() + "'" + Short() +
                          " --frames 300 --screenshot '" + shot.string() + "'");
    if (run.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << run.errors;
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    const auto read = Engine::PngFile::Read(shot);
    ASSERT_TRUE(read) << shot;
    const Engine::RgbaImage& image = *read;
    // The button's blue, right of Home on the panel's bottom row (100 px right, 210 px below the middle).
    int blue = 0, samples = 0;
    for (int dy = -20; dy <= 20; dy += 5)
        for (int dx = -60; dx <= 60; dx += 10) {
            const auto p = image.At(image.width / 2 + 100 + dx, image.height / 2 + 210 + dy);
            blue += WindowTests::Blueish(p) ? 1 : 0;
            ++samples;
        }
    EXPECT_GT(blue, samples / 2) << "Watch replay is on the game-over screen";

    // Long enough for the demo to watch its replay (checked against the game) and play its next game; a
    // picture at the end lets the frames run as fast as they are drawn.
    run = Launch("--autoplay --seed 1 --data-dir '" + (root / "b").string() + "'" + Short() +
                 " --frames 1200 --screenshot '" + (root / "later.png").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_GE(run.lines.size(), 2u) << "a game, its replay, and the next game";
    EXPECT_EQ(run.errors.find("went another way"), std::string::npos) << run.errors;
}

TEST_F(ReplayWindowTest, ARecordedRunShownInAWindowEndsWithTheRecordedLine) {
    const fs::path replay = root / "run.replay";
    Launched recorded = Launch("--headless --autoplay smart --seed 4 --data-dir '" + (root / "r").string() +
                               "'" + Short() + " --record '" + replay.string() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    ASSERT_EQ(recorded.lines.size(), 1u);
    const Launched shown =
        Launch("--replay '" + replay.string() + "' --screenshot '" + (root / "replay.png").string() + "'");
    if (shown.errors.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << shown.errors;
    ASSERT_EQ(shown.exitCode, 0) << shown.errors;
    EXPECT_EQ(shown.lines, recorded.lines);
}

} // namespace
